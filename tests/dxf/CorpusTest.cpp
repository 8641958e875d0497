// Every ASCII DXF of the shared sample corpus loads without a crash; the
// garment patterns among them load and draw. Skipped when the corpus is absent.
#include "import/dxf/CDxfConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace brontel;
namespace fs = std::filesystem;

namespace {

bool IsBinaryDxf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    char head[18] = {};
    in.read(head, sizeof head);
    return std::string(head, sizeof head) == "AutoCAD Binary DXF";
}

TEST(DxfCorpus, EveryAsciiSampleLoadsWithoutCrash)
{
    const fs::path dir = fs::path(BRONTEL_SAMPLES) / "dxf";
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        GTEST_SKIP() << "no sample corpus at " << dir;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    for (const auto& path : files) {
        if (IsBinaryDxf(path))
            continue;
        SCOPED_TRACE(path.filename().string());
        auto d = CDrawing::Create();
        ASSERT_TRUE(d);
        const bool loaded = d->Load(path.string());
        COnePage page;
        std::string text;
        if (loaded) {
            EXPECT_EQ(CDxfConverter(*d, 40).Convert(page, text), DxfConvertResult::Ok);
        }
        if (path.filename().string().rfind("astm_", 0) == 0) {
            EXPECT_TRUE(loaded);
            EXPECT_FALSE(page.m_curves.empty());
        }
        std::printf("%-40s %s entities=%zu blocks=%zu curves=%zu points=%zu text=%zu bytes\n",
                    path.filename().c_str(), loaded ? "loaded" : "FAILED", d->EntityCount(), d->BlockCount(),
                    page.m_curves.size(), page.PointCount(), text.size());
    }
}

} // namespace
