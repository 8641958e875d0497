#pragma once
// The fixed sequences every page goes through after a reader built it, before
// it joins the job list. Each returns true when the page is to be appended to
// the job list (the caller appends it) and false when it is to be discarded.
#include "model/COnePage.h"

#include <functional>

namespace brontel {

// The settings the sequences read, under their INI key names. The front end
// fills it from its settings record.
struct PrepareSettings {
    int PaperLenMm = 2500;  // paper width across the roll, millimetres
    int PltFileUnit = 0;    // 0: 0.025 mm per HP-GL unit, 1: 0.0254 mm
    int AutoRotate = 0;     // turn a drawing wider than the paper before splitting it
    int AutoStart = 0;      // new jobs start Auto instead of Manual
};

// An HP-GL file the user added. A page without curves is discarded.
bool PrepareUserHpglPage(COnePage& page, const PrepareSettings& settings);

// An HP-GL file taken from an automatic plot directory. `backup` (may be
// empty) makes the backup copy of the source file when that is switched on;
// files from directory 2 are in 0.0254 mm units whatever PltFileUnit says.
// A page with no length along X is discarded.
bool PrepareFolderHpglPage(COnePage& page, const PrepareSettings& settings, bool fromDir2,
                           const std::function<void()>& backup);

// A DXF file the user added: contiguous pieces are joined first, and a wide
// drawing is split, never turned. A page without curves is discarded.
bool PrepareUserDxfPage(COnePage& page, const PrepareSettings& settings);

// A DXF file taken from an automatic plot directory: as the user's, but the
// job always starts Auto.
bool PrepareFolderDxfPage(COnePage& page, const PrepareSettings& settings);

} // namespace brontel
