#pragma once
// What the folders hold right now: every file of the chosen types with its size and
// modification time, as one pass over the directories gives them (one fstatat per file, names
// relative to the open folder), so that a project can be compared with the disk in about the
// time it takes to list the folders.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rh {

struct SnapshotFile {
    std::string path;      // native path as found
    uint64_t size = 0;     // bytes
    int64_t modified = 0;  // seconds since 1970
};

class FolderSnapshot {
public:
    FolderSnapshot() = default;
    FolderSnapshot(FolderSnapshot&&) = default; // the index keeps pointing into the same strings
    FolderSnapshot& operator=(FolderSnapshot&&) = default;
    FolderSnapshot(const FolderSnapshot&) = delete;
    FolderSnapshot& operator=(const FolderSnapshot&) = delete;

    // Walks each folder with its subfolders (links followed, a folder reached twice entered
    // once, a file met through two of the folders listed once) and keeps the regular files whose
    // extension is one of `extensions` (see scanMatches). `stop` is asked now and then; once it
    // says yes the walk ends and complete() is false.
    static FolderSnapshot take(const std::vector<std::string>& folders, const std::vector<std::string>& extensions,
                               const std::function<bool()>& stop = {});

    const std::vector<SnapshotFile>& files() const { return m_files; }
    // The index of the file with this native path, or -1.
    long find(std::string_view path) const;
    bool complete() const { return m_complete; }
    // Whether a native path lies in one of the walked folders.
    bool covers(std::string_view path) const;

private:
    std::vector<std::string> m_roots; // with a trailing "/"
    std::vector<SnapshotFile> m_files;
    std::unordered_map<std::string_view, size_t> m_index; // views into m_files' paths
    bool m_complete = true;
};

} // namespace rh
