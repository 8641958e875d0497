#include "autoplot/PlotDirScanner.h"

#include "export/PltWriter.h"
#include "import/dxf/DxfImport.h"
#include "import/hpgl/CHpglFile.h"
#include "model/AutoTaskFile.h"
#include "settings/PrepareFromSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace brontel {

namespace {

bool IsDxfName(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tail == ".DXF";
}

struct DirEntry {
    std::string name;
    std::string path;
    struct stat st;
};

// Regular files only, in the order the file system returns them. Anything
// else (directories, FIFOs, sockets) is left alone: opening a FIFO to read
// it would block the thread that owns the job list.
std::vector<DirEntry> RegularFiles(const std::string& dir)
{
    std::vector<DirEntry> files;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return files;
    while (const dirent* e = ::readdir(d)) {
        DirEntry entry;
        entry.name = e->d_name;
        entry.path = dir + entry.name;
        if (::lstat(entry.path.c_str(), &entry.st) == 0 && S_ISREG(entry.st.st_mode))
            files.push_back(std::move(entry));
    }
    ::closedir(d);
    return files;
}

std::chrono::system_clock::time_point ModifiedTime(const struct stat& st)
{
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
}

} // namespace

PlotDirScanner::PlotDirScanner(CBrontelDoc& doc, const CSettings& settings, IJobListView& view,
                               FileSettleWatch::Clock now)
    : m_doc(doc), m_settings(settings), m_view(view), m_watch {FileSettleWatch(now), FileSettleWatch(now)}
{
}

long PlotDirScanner::ScanPlotDir(int which)
{
    which = which == 0 ? 0 : 1;
    const std::string& dir = which == 0 ? m_settings.m_strDataDirMm : m_settings.m_strDataDirMil;
    FileSettleWatch& watch = m_watch[which];
    for (const DirEntry& file : RegularFiles(dir)) {
        if (!watch.IsSettled(file.path, file.st.st_size, ModifiedTime(file.st)))
            continue;  // still being written: a later pass takes it
        const Outcome outcome = IsDxfName(file.path) ? TakeDxf(file.path) : TakeHpgl(file.path, file.name, which);
        if (outcome == Outcome::Later)
            continue;
        RemoveSource(file.path);
        watch.Forget(file.path);
        m_doc.TakeSnapshot();
        m_doc.TakeSnapshot();
    }
    watch.EndPass();
    return 0;
}

PlotDirScanner::Outcome PlotDirScanner::TakeHpgl(const std::string& path, const std::string& name, int which)
{
    CHpglFile reader(m_settings.m_strAppDir);
    reader.path = path;
    const int result = reader.Read();
    // A missing stroke font is the program's trouble, not the file's: keep
    // the file until the fonts can be written again.
    if (result == kHpglCannotOpen || result == kHpglFontUnavailable)
        return Outcome::Later;
    if (result != kHpglOk)
        return Outcome::Rejected;
    auto page = std::make_unique<COnePage>();
    reader.BuildPage(*page, true);
    const std::string& backupDir = which == 0 ? m_settings.m_strBakDirMm : m_settings.m_strBakDirMil;
    std::function<void()> backup;
    if (m_settings.m_bBackupPlt)
        backup = [&] { WritePlt(*page, name, backupDir); };
    if (!PrepareFolderHpglPage(*page, PrepareSettingsFrom(m_settings), which == 1, backup))
        return Outcome::Consumed;  // nothing to plot: the file goes
    return AddJob(std::move(page)) ? Outcome::Consumed : Outcome::Later;
}

PlotDirScanner::Outcome PlotDirScanner::TakeDxf(const std::string& path)
{
    DxfImportOptions options;
    options.m_nDxfUnit = m_settings.m_nDxfUnit;
    options.m_strAppDir = m_settings.m_strAppDir;
    auto page = std::make_unique<COnePage>();
    if (ImportDxf(path, options, *page) != DxfImportResult::Ok)
        return Outcome::Rejected;
    if (!PrepareFolderDxfPage(*page, PrepareSettingsFrom(m_settings)))
        return Outcome::Consumed;
    return AddJob(std::move(page)) ? Outcome::Consumed : Outcome::Later;
}

bool PlotDirScanner::AddJob(std::unique_ptr<COnePage> page)
{
    m_doc.AddPage(std::move(page));
    if (!SaveCrashCopy(m_doc, m_settings.m_strAutoTaskFile).ok) {
        // The job is not safe on disk: take it back and leave the source
        // file for a later pass rather than risk losing it.
        m_doc.DeleteAt(static_cast<int>(m_doc.Count()) - 1);
        return false;
    }
    m_view.RefreshList();
    m_view.ShowPage(0);
    return true;
}

void PlotDirScanner::RemoveSource(const std::string& path)
{
    std::remove(path.c_str());
}

} // namespace brontel
