#include "model/TaskFile.h"

#include "platform/FileUtil.h"

namespace brontel {

TaskFileResult SaveTaskFile(const PageList& pages, const std::string& path, StoredStates states)
{
    TaskFileResult result;
    const std::vector<uint8_t> bytes = StorePageListBytes(pages, states);
    if (!WriteFileAtomic(path, bytes.data(), bytes.size())) {
        result.error = "cannot write " + path;
        return result;
    }
    result.ok = true;
    return result;
}

PageListLoad LoadTaskFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        PageListLoad result;
        result.error = "cannot read " + path;
        return result;
    }
    PageListLoad result = LoadPageList(bytes);
    if (!result.ok)
        result.error = path + ": not a readable task file (" + result.error + ")";
    return result;
}

} // namespace brontel
