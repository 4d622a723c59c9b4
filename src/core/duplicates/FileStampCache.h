#pragma once
// Values worked out from files (payload hashes, fingerprints), kept between runs in a file
// under $XDG_CACHE_HOME/rillenhof/. An entry holds for the file as it was: the same path,
// size, modification time and inode; a file changed or replaced since is worked out anew.
// The cache is only a help: a missing or damaged cache file is an empty cache.
#include "core/catalogue/ProjectFileStamp.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rh {

class FileStampCache {
public:
    // `name`: the file's name in the cache folder, e.g. "fingerprints.bin".
    explicit FileStampCache(std::string name);
    // A cache in a file of its own choosing (tests).
    static FileStampCache atPath(std::string path);

    // Reads the cache file (once; later calls do nothing).
    void load();
    // The value stored for the file in its current state, or nothing.
    std::optional<std::string> lookup(const std::string& path, const ProjectFileStamp& stamp);
    void store(const std::string& path, const ProjectFileStamp& stamp, std::string value);
    // Writes the cache file when something was stored (a new file renamed over the old one);
    // false when it could not be written.
    bool save();

    const std::string& filePath() const { return m_file; }
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedNs = 0;
        std::string value;
    };
    FileStampCache() = default;

    std::string m_file;
    std::unordered_map<std::string, Entry> m_entries;
    bool m_loaded = false;
    bool m_changed = false;
};

// $XDG_CACHE_HOME/rillenhof (an absolute XDG_CACHE_HOME, else ~/.cache/rillenhof).
std::string rillenhofCacheFolder();

} // namespace rh
