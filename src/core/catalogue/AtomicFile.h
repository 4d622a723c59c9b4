#pragma once
// Replaces a file as a whole or not at all: the bytes go to an unnamed temporary file in the
// target's folder, which is flushed to the disk, given a name and renamed over the target.
// Until commit() succeeds the old file stays as it was; a write that fails, is abandoned or
// is killed leaves nothing behind (on a filesystem without unnamed files a hidden named one is
// used, locked while in use; see TemporaryFiles.h). The new file takes over the old one's
// owner, mode, extended attributes and access list (see FileMetadata.h), or nothing is replaced.
#include "core/catalogue/ArchiveSink.h"

#include <cstdint>
#include <optional>
#include <string>

namespace rh {

// Where a chain of symbolic links ends, also when no file is there yet; empty (errno ELOOP)
// on a loop. A path that is no link comes back as it is.
std::string followSymlinks(std::string path);

class AtomicFile final : public ArchiveSink {
public:
    // Prepares the temporary file for `path` (a native path). A symbolic link is followed, also
    // one whose target does not exist yet, so the link stays and its target is written. A target
    // that exists and is not a regular file (a directory, FIFO or device), or that the user
    // made read-only, is refused.
    explicit AtomicFile(const std::string& path);
    ~AtomicFile() override; // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool write(const char* data, size_t size) override;
    // A name under which a library that insists on opening a file itself can write the
    // content instead of write(); valid until commit(). Empty after a failure.
    std::string contentPath() const;
    // Flushes the temporary file to the disk and gives it a (hidden) name, so that it can be
    // checked by name before commit(). False on any failure so far.
    bool prepare();
    // Flushes and puts the file in the target's place. False on any failure so far. While a
    // journal operation is recorded (JournalOperation.h), the old file's bytes are recorded first.
    bool commit();

    // For the journal: the new content holds the old file's bytes between its first
    // `oldHeadSize` and its last `oldTailSize` bytes unchanged, between its own first
    // `newHeadSize` and last `newTailSize` bytes (a tag write keeps the audio). Only the parts
    // around go into the journal; without this call the whole old file does.
    void keepsMiddle(uint64_t oldHeadSize, uint64_t oldTailSize, uint64_t newHeadSize, uint64_t newTailSize);

    // The file that will be replaced (symbolic links followed).
    const std::string& target() const { return m_target; }
    // The temporary file's name after prepare() (empty before, and after commit).
    const std::string& temporaryPath() const { return m_temp; }

    bool ok() const { return m_error == 0; }
    // The system error number of the first failure (0 when none; see FileErrorText.h).
    int error() const { return m_error; }

private:
    struct Middle {
        uint64_t oldHead = 0, oldTail = 0, newHead = 0, newTail = 0;
    };
    bool openNamed();
    void abandon();
    uint32_t recordInJournal() const;

    std::string m_target;
    std::string m_folder;
    std::string m_temp; // the temporary file's name, once it has one
    int m_fd = -1;
    int m_error = 0;
    bool m_committed = false;
    bool m_prepared = false;
    bool m_replaces = false; // a file exists at the target
    std::optional<Middle> m_middle;
};

} // namespace rh
