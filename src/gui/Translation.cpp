#include "gui/Translation.h"

#include "centre/FrameTexts.h"

#include <QCoreApplication>

namespace brontel::gui {

TranslationLoad InstallTranslation(int language, const QString& programDir, QTranslator& translator)
{
    const QString file = QString::fromStdString(LanguageFileName(language));
    if (file.isEmpty())
        return TranslationLoad::NotNeeded;
    // An installed copy keeps its language files in the shared data directory
    // (BRONTEL_DATA_DIR, from cmake/Install.cmake); a copy beside the program
    // still wins, so a build tree and a hand-made program directory work as before.
    for (const QString& dir : {QCoreApplication::applicationDirPath(), programDir,
                               QStringLiteral(BRONTEL_DATA_DIR "/translations")}) {
        if (translator.load(file, dir)) {
            QCoreApplication::installTranslator(&translator);
            return TranslationLoad::Installed;
        }
    }
    return TranslationLoad::Missing;
}

} // namespace brontel::gui
