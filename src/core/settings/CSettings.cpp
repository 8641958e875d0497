#include "settings/CSettings.h"

#include "model/TaskFile.h"

#include "settings/ProgramPaths.h"

namespace brontel {

void CSettings::SetAppDir(std::string dir)
{
    m_strAppDir = WithTrailingSlash(std::move(dir));
    m_strAutoTaskFile = m_strAppDir + kAutoTaskFileName;
    m_strFontHz = m_strAppDir + kFontHzFileName;
    m_strFontEn = m_strAppDir + kFontEnFileName;
}

} // namespace brontel
