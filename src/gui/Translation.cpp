#include "gui/Translation.h"

#include "centre/FrameTexts.h"

#include <QCoreApplication>

namespace brontel::gui {

TranslationLoad InstallTranslation(int language, const QString& programDir, QTranslator& translator)
{
    const QString file = QString::fromStdString(LanguageFileName(language));
    if (file.isEmpty())
        return TranslationLoad::NotNeeded;
    for (const QString& dir : {QCoreApplication::applicationDirPath(), programDir}) {
        if (translator.load(file, dir)) {
            QCoreApplication::installTranslator(&translator);
            return TranslationLoad::Installed;
        }
    }
    return TranslationLoad::Missing;
}

} // namespace brontel::gui
