#include "core/sync/DiskFileIdentity.h"

#include "core/catalogue/ListData.h"

#include <cstdio>

namespace rh {

std::optional<std::string> DiskFileIdentity::hashOfFile(const std::string& nativePath)
{
    // Stand-in until the shared payload hash is in: the whole file (FNV-1a, 64 bits).
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(nativePath.c_str(), "rbe"), &std::fclose);
    if (!f)
        return std::nullopt;
    uint64_t h = 1469598103934665603ull;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0)
        for (size_t i = 0; i < n; ++i)
            h = (h ^ static_cast<unsigned char>(buf[i])) * 1099511628211ull;
    return std::to_string(h);
}

std::vector<std::unique_ptr<CListData>> DiskFileIdentity::readFiles(const std::vector<std::string>& nativePaths)
{
    std::vector<FileJob> jobs;
    for (const std::string& p : nativePaths)
        jobs.push_back({p, p, std::nullopt});
    std::vector<std::unique_ptr<CListData>> records(jobs.size());
    m_read(jobs, [&records](size_t i, std::unique_ptr<CListData> r) { records[i] = std::move(r); }, {});
    return records;
}

} // namespace rh
