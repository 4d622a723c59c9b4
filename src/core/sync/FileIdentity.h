#pragma once
// What tells that a file under a new name is the file a row described: its audio payload, and
// what the file says when it is read as the catalogue reads it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CListData;

namespace rh {

class FileIdentity {
public:
    virtual ~FileIdentity() = default;
    // The hash of an existing file's audio payload (tags left out); nothing when it cannot be read.
    virtual std::optional<std::string> hashOfFile(const std::string& nativePath) = 0;
    // The hash of a file as it was when it had this path, size and time, if one was kept
    // (the file itself may be gone); nothing when none is known.
    virtual std::optional<std::string> recordedHash(const std::string& nativePath, uint64_t size, int64_t modified)
    {
        (void)nativePath;
        (void)size;
        (void)modified;
        return std::nullopt;
    }
    // The files read as records, in the order given (null: unreadable).
    virtual std::vector<std::unique_ptr<CListData>> readFiles(const std::vector<std::string>& nativePaths) = 0;
};

} // namespace rh
