#pragma once
// The window's texts in English, Turkish or Korean come from a translation
// file beside the program (DLL_EN.qm, DLL_Turkey.qm, DLL_KR.qm), else from
// the program directory; Chinese is the program's own.
#include <QString>
#include <QTranslator>

namespace brontel::gui {

enum class TranslationLoad { NotNeeded, Installed, Missing };

// Loads and installs the file for `language` into `translator`, which must
// outlive every window.
TranslationLoad InstallTranslation(int language, const QString& programDir, QTranslator& translator);

} // namespace brontel::gui
