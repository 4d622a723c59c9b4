#pragma once
// Replaces a file as a whole or not at all: the bytes go to a temporary file beside the
// target, which is flushed to the disk and then renamed over the target. Until commit()
// succeeds the old file stays as it was; a failed or abandoned write removes the
// temporary file.
#include "core/catalogue/ArchiveSink.h"

#include <string>

namespace rh {

class AtomicFile final : public ArchiveSink {
public:
    // Creates the temporary file beside `path` (a native path; a symbolic link is
    // followed, so the link stays and its target is replaced).
    explicit AtomicFile(const std::string& path);
    ~AtomicFile() override; // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool write(const char* data, size_t size) override;
    // Flushes, closes and renames over the target. False on any failure so far.
    bool commit();

    bool ok() const { return m_error == 0; }
    // The system error number of the first failure (0 when none).
    int error() const { return m_error; }

private:
    void abandon();

    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    int m_error = 0;
    bool m_committed = false;
};

} // namespace rh
