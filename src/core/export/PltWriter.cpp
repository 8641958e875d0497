#include "export/PltWriter.h"

#include "platform/FileUtil.h"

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

std::string BackupPath(const std::string& backupDir, const std::string& fileName)
{
    std::string path = backupDir;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += fileName;
    // Each round makes the path longer, so the loop ends at the latest when
    // the name grows too long to exist.
    while (FileExists(path)) {
        if (path.size() >= 4)
            path.resize(path.size() - 4);
        path += "_1.plt";
    }
    return path;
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
