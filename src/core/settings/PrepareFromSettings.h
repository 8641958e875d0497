#pragma once
// The preparation sequences read four settings; this picks them out of the
// settings record so every front end prepares pages the same way.
#include "model/PagePrepare.h"
#include "settings/CSettings.h"

namespace brontel {

inline PrepareSettings PrepareSettingsFrom(const CSettings& s)
{
    PrepareSettings p;
    p.PaperLenMm = s.m_nPaperLenMm;
    p.PltFileUnit = s.m_nPltFileUnit;
    p.AutoRotate = s.m_bAutoRotate;
    p.AutoStart = s.m_bAutoStart;
    return p;
}

} // namespace brontel
