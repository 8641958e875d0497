#include "export/PltWriter.h"

#include "platform/FileUtil.h"

#include <sys/stat.h>

#include <charconv>
#include <vector>

namespace brontel {

namespace {

void AppendInt(std::string& out, int v)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

size_t EstimateSize(const COnePage& page)
{
    return page.m_curves.size() * 24 + page.PointCount() * 14 + 8;
}

} // namespace

void AppendPageText(const COnePage& page, std::string& out)
{
    int lastPen = 1;  // restarts on every page; the first curve always selects
    bool first = true;
    for (const auto& c : page.m_curves) {
        if (first || c->m_nPen != lastPen) {
            out += "SP";
            AppendInt(out, c->m_nPen);
            out += ';';
            lastPen = c->m_nPen;
            first = false;
        }
        if (c->m_points.empty())
            continue;
        out += "PU";
        AppendInt(out, c->m_points.front().x);
        out += ',';
        AppendInt(out, c->m_points.front().y);
        out += ";PD";
        for (const CPoint& p : c->m_points) {
            AppendInt(out, p.x);
            out += ',';
            AppendInt(out, p.y);
            out += ',';
        }
        out += ';';
    }
    out += "PG;";
}

std::string FormatSinglePage(const COnePage& page)
{
    std::string out;
    out.reserve(EstimateSize(page) + 3);
    out += "IN;";
    AppendPageText(page, out);
    return out;
}

std::string FormatPageList(std::span<const COnePage* const> pages)
{
    size_t size = 0;
    for (const COnePage* p : pages)
        size += EstimateSize(*p);
    std::string out;
    out.reserve(size);
    for (const COnePage* p : pages)
        AppendPageText(*p, out);
    return out;
}

namespace {

// The longest name a backup may have, in bytes: what the file systems we
// meet accept (255), less the suffix of the atomic write's temporary file.
constexpr size_t kNameMax = 255 - 10;

bool Taken(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// At most `limit` bytes of `name`, never cutting a UTF-8 character in two.
std::string Shortened(const std::string& name, size_t limit)
{
    if (name.size() <= limit)
        return name;
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.substr(0, cut);
}

} // namespace

std::string BackupPath(const std::string& backupDir, const std::string& fileName)
{
    std::string dir = backupDir;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    // Only the name changes: the backup stays in the backup folder whatever
    // its length (a short name cut into the folder's own path would put the
    // copy into the watched folder, where it would be plotted again).
    std::string name = Shortened(fileName, kNameMax);
    while (Taken(dir + name)) {
        std::string next = name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
        next += "_1.plt";
        if (next.size() > kNameMax)
            break;
        name = std::move(next);
    }
    // Too long to grow further: numbered instead, short enough to be written.
    for (int n = 2; Taken(dir + name); ++n) {
        const std::string tail = "_" + std::to_string(n) + ".plt";
        name = Shortened(fileName, kNameMax - tail.size()) + tail;
    }
    return dir + name;
}

int WritePlt(const COnePage& page, const std::string& fileName, const std::string& backupDir)
{
    const std::string text = FormatSinglePage(page);
    const std::string path = BackupPath(backupDir, fileName);
    return WriteFileAtomic(path, text.data(), text.size()) ? kPltWriteOk : kPltWriteFailed;
}

int ExportList(const std::string& path, std::span<const COnePage* const> pages)
{
    const std::string text = FormatPageList(pages);
    return WriteFileAtomic(path, text.data(), text.size()) ? kPltWriteOk : kPltWriteFailed;
}

} // namespace brontel

namespace brontel {

int ExportList(const std::string& path, const PageList& pages)
{
    std::vector<const COnePage*> list;
    list.reserve(pages.size());
    for (const auto& p : pages)
        list.push_back(p.get());
    return ExportList(path, list);
}

} // namespace brontel
