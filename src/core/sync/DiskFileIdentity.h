#pragma once
// The identity of files on disk: the payload hash, and the files read by the program's readers.
#include "core/sync/FileIdentity.h"
#include "core/sync/ProjectSync.h"

namespace rh {

class DiskFileIdentity final : public FileIdentity {
public:
    explicit DiskFileIdentity(ReadRecordsFn read) : m_read(std::move(read)) {}

    std::optional<std::string> hashOfFile(const std::string& nativePath) override;
    std::vector<std::unique_ptr<CListData>> readFiles(const std::vector<std::string>& nativePaths) override;

private:
    ReadRecordsFn m_read;
};

} // namespace rh
