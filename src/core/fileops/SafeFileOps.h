#pragma once
// The one safe way this program renames, copies and moves the user's files. Nothing here
// ever replaces an existing file, and nothing leaves a half-written file under a real name.
//
//   renameNoReplace  rename(2) replaces an existing target silently on Linux, so it is never
//                    used: renameat2(RENAME_NOREPLACE), or link + unlink where the file system
//                    refuses that flag.
//   copyToNewFile    the data goes into a temporary file in the target folder (anonymous where
//                    the file system allows it, else a hidden, locked O_EXCL file), is size-checked
//                    and synced, keeps the source's mode, times and extended attributes, and only
//                    then gets its name by a link that cannot replace. Any failure removes the
//                    temporary file. A source that is no regular file (a FIFO) is refused at once.
//   CopyBatch        the same for many files, synced in groups (syncfs): one journal commit
//                    for a group instead of one per file, which makes copying thousands of
//                    small files many times faster; no file is named before its group is synced.
//   moveFile         same file system: a no-replace rename. Across file systems: the copy
//                    above with the owner and every attribute, compared with the source byte for
//                    byte; then the source is deleted (to the trash when asked), but only while
//                    its name still stands for exactly what was copied. An emptied source folder
//                    goes too. The folders of a rename are not synced here (see FolderSyncs).
//
// All paths are native. On a name clash the caller chooses: fail with EEXIST, or take the
// next free numbered name "name_1.ext", "name_2.ext" … (claimed atomically, so two writers
// never get the same one).
#include "core/fileops/FileDeletion.h"
#include "core/fileops/FileError.h"
#include "core/fileops/FileMetadata.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rh {

enum class OnClash {
    Fail,         // the target name is taken: EEXIST
    NextFreeName, // take "name_n.ext" with the first free n
};

// Renames a file; fails (EEXIST) when the target name exists. False with `error` set on failure.
bool renameNoReplace(const std::string& from, const std::string& to, FileError* error = nullptr);

struct CopyOptions {
    OnClash onClash = OnClash::Fail;
    bool compareContent = false; // read both files back and compare them before naming the copy
    bool namedTemporary = false; // never use an anonymous temporary file (tests; set on its own where unsupported)
    MetadataRule metadata = MetadataRule::Copy; // what the copy takes over from the source
    // Called after every chunk with the bytes copied so far (progress of a large file).
    std::function<void(uint64_t copied)> onChunk;
};

struct FileOpResult {
    bool ok = false;
    std::string path;         // where the file is now (the target, or the numbered name taken)
    bool nameChanged = false; // a numbered name was taken instead of the target
    bool copied = false;      // a copy exists at `path` (also when deleting the source failed)
    FileError error;          // why it failed
};

// Renames a finished file (e.g. a temporary file in the target folder) to `target`, or on a
// clash as `onClash` says; never replaces anything.
FileOpResult renameToNewName(const std::string& from, const std::string& target, OnClash onClash);

// Creates a new, empty file (O_EXCL, mode 0644 less the umask) at `target` or on a clash as
// `onClash` says, and opens it for writing; `fd` is the open descriptor (close-on-exec) or -1.
FileOpResult createNewFile(const std::string& target, OnClash onClash, int& fd);

// Copies a regular file into a new file at `target`. The target's folder must exist.
FileOpResult copyToNewFile(const std::string& source, const std::string& target, const CopyOptions& options = {});

class PendingCopy;

// Copies into new files as copyToNewFile does, in groups: each added copy is reported through
// its `done` once its group is synced and named (at the latest by finish() or the destructor),
// in the order added.
class CopyBatch {
public:
    using Done = std::function<void(const FileOpResult&)>;
    explicit CopyBatch(CopyOptions options = {});
    ~CopyBatch();
    CopyBatch(const CopyBatch&) = delete;
    CopyBatch& operator=(const CopyBatch&) = delete;

    void add(const std::string& source, const std::string& target, Done done);
    // Syncs and names every copy added so far.
    void finish();

private:
    int syncFileSystems(); // 0 or an errno

    static constexpr size_t kMostFiles = 128;
    static constexpr uint64_t kMostBytes = uint64_t(256) << 20;
    struct Item {
        std::unique_ptr<PendingCopy> copy;
        Done done;
        uint32_t journalTicket = 0;
    };
    CopyOptions m_options;
    std::vector<Item> m_items;
    uint64_t m_bytes = 0;
};

struct MoveOptions {
    OnClash onClash = OnClash::Fail;
    DeleteMode deleteSource = DeleteMode::Direct; // how the source goes after a copy across file systems
    std::function<void(uint64_t copied)> onChunk; // progress of a copy across file systems
};

// Moves a regular file to `target` (whose folder must exist). When the source cannot be
// deleted after a copy, or changed while it was copied (kErrorChangedMeanwhile), the result
// fails with `copied` set: both files exist and nothing is lost.
FileOpResult moveFile(const std::string& source, const std::string& target, const MoveOptions& options = {});

} // namespace rh
