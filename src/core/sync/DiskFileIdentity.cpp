/*
 * Gives FileIdentity its disk form: payload hashes from audioPayloadHashOfFile, and records read
 * through the stored reader function.
 */
#include "core/sync/DiskFileIdentity.h"

#include "core/audio/AudioPayloadHash.h"
#include "core/catalogue/ListData.h"

namespace rh {

std::optional<std::string> DiskFileIdentity::hashOfFile(const std::string& nativePath)
{
    const AudioPayloadHash hash = audioPayloadHashOfFile(nativePath);
    if (!hash.ok())
        return std::nullopt;
    return hash.key();
}

std::vector<std::unique_ptr<CListData>> DiskFileIdentity::readFiles(const std::vector<std::string>& nativePaths)
{
    std::vector<FileJob> jobs;
    for (const std::string& p : nativePaths)
        jobs.push_back({p, p, std::nullopt});
    std::vector<std::unique_ptr<CListData>> records(jobs.size());
    // The callback puts each record at its job index, so results follow the input order, and slots
    // never filled stay null.
    m_read(jobs, [&records](size_t i, std::unique_ptr<CListData> r) { records[i] = std::move(r); }, {});
    return records;
}

} // namespace rh
