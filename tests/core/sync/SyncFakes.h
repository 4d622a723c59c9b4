#pragma once
// Stand-ins for the readers in the tests of "Abgleichen": a "file" is a text file whose content
// is its title, so that a test writes, retags and moves files with plain file operations.
#include "core/catalogue/ListData.h"
#include "core/sync/FileIdentity.h"
#include "core/sync/ProjectSync.h"
#include "support/TempDir.h"

#include <map>
#include <sys/stat.h>

namespace synctest {

inline std::unique_ptr<CListData> readAsTitle(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return nullptr;
    const std::string content = rhtest::readFile(path);
    if (content == "kaputt")
        return nullptr;
    auto r = std::make_unique<CListData>(path);
    r->setTitel(content);
    r->m_nDateigroesse = static_cast<int32_t>(st.st_size);
    r->m_dtDatei = rh::DateTime::fromTimeT(st.st_mtime);
    r->setUser1("aus der Datei"); // a private frame: the catalogue's own value wins
    return r;
}

// Reads the files in order; `stopAfter` files, then it asks `stop` as the workers do.
struct FakeReader {
    size_t reads = 0;
    rh::ReadRecordsFn fn()
    {
        return [this](const std::vector<rh::FileJob>& jobs, const rh::AudioRecordReader::RecordFn& onRecord,
                      const std::function<bool()>& stop) {
            for (size_t i = 0; i < jobs.size(); ++i) {
                if (stop && stop())
                    return;
                ++reads;
                auto r = readAsTitle(jobs[i].nativePath);
                if (r) {
                    r->setDateiname(jobs[i].storedPath);
                    if (jobs[i].facts) {
                        r->m_dtDatei = jobs[i].facts->modified;
                        r->m_nDateigroesse = jobs[i].facts->size;
                    }
                }
                onRecord(i, std::move(r));
            }
        };
    }
};

class FakeIdentity final : public rh::FileIdentity {
public:
    std::optional<std::string> hashOfFile(const std::string& path) override
    {
        hashed.push_back(path);
        return rhtest::readFile(path);
    }
    std::optional<std::string> recordedHash(const std::string& path, uint64_t, int64_t) override
    {
        const auto it = recorded.find(path);
        return it == recorded.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::vector<std::unique_ptr<CListData>> readFiles(const std::vector<std::string>& paths) override
    {
        std::vector<std::unique_ptr<CListData>> out;
        for (const std::string& p : paths) {
            read.push_back(p);
            out.push_back(readAsTitle(p));
        }
        return out;
    }
    std::map<std::string, std::string> recorded;
    std::vector<std::string> hashed;
    std::vector<std::string> read;
};

} // namespace synctest
