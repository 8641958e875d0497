#include "import/font/FontFiles.h"

#include "platform/FileUtil.h"

#include <vector>

extern "C" const unsigned char brontel_font_hz[];
extern "C" const unsigned long brontel_font_hz_size;
extern "C" const unsigned char brontel_font_en[];
extern "C" const unsigned long brontel_font_en_size;

namespace brontel {

std::span<const uint8_t> EmbeddedFontHz()
{
    return {brontel_font_hz, static_cast<size_t>(brontel_font_hz_size)};
}

std::span<const uint8_t> EmbeddedFontEn()
{
    return {brontel_font_en, static_cast<size_t>(brontel_font_en_size)};
}

void EnsureFontFiles(const std::string& programDir)
{
    // Written atomically: a second reader starting at the same moment sees
    // either no file or the whole file, never a torn one.
    const auto ensure = [&](const char* name, std::span<const uint8_t> bytes) {
        const std::string path = programDir + name;
        if (!FileExists(path))
            WriteFileAtomic(path, bytes.data(), bytes.size());
    };
    ensure(kFontHzFile, EmbeddedFontHz());
    ensure(kFontEnFile, EmbeddedFontEn());
}

bool LoadFontFiles(const std::string& programDir, CStrokeFont& font)
{
    EnsureFontFiles(programDir);
    std::vector<uint8_t> hz;
    std::vector<uint8_t> en;
    if (!ReadWholeFile(programDir + kFontHzFile, hz) || !ReadWholeFile(programDir + kFontEnFile, en)) {
        font.Clear();
        return false;
    }
    return font.Parse(std::move(hz), std::move(en));
}

} // namespace brontel
