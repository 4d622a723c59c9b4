/*
 * Keeps string values for files between runs in one binary file: a header line, then for each
 * entry the path, device, inode, size, modification time in nanoseconds and the value. load runs
 * at most once and is called by lookup and store, so callers need not call it. save writes only
 * after a store and replaces the file through a rename, so readers see either the old cache or the
 * new one.
 */
#include "core/duplicates/FileStampCache.h"

#include "core/base/Wire.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace rh {
namespace {

constexpr std::string_view kMagic = "rillenhof-cache 1\n";

// A 64-bit value is written as two 32-bit words, low word first; get64 reads them in the same
// order.
void put64(WireWriter& w, uint64_t v)
{
    w.u32(static_cast<uint32_t>(v));
    w.u32(static_cast<uint32_t>(v >> 32));
}

uint64_t get64(WireReader& r)
{
    const uint64_t low = r.u32();
    return low | (uint64_t(r.u32()) << 32);
}

} // namespace

std::string rillenhofCacheFolder()
{
    // XDG_CACHE_HOME is used only when it is absolute. Otherwise HOME is used, and an unset HOME
    // gives "/.cache/rillenhof".
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/rillenhof";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.cache/rillenhof";
}

FileStampCache::FileStampCache(std::string name)
    : m_file(rillenhofCacheFolder() + "/" + name)
{
}

FileStampCache FileStampCache::atPath(std::string path)
{
    FileStampCache cache;
    cache.m_file = std::move(path);
    return cache;
}

void FileStampCache::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    std::ifstream in(m_file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing or unreadable file reads as no bytes, so it and any file without the header leave
    // the cache empty.
    if (!std::string_view(bytes).starts_with(kMagic))
        return;
    WireReader r(std::string_view(bytes).substr(kMagic.size()));
    // Entries are read until the bytes run out. A later entry for the same path replaces an
    // earlier one.
    while (!r.atEnd()) {
        std::string path = r.str();
        Entry e;
        e.device = get64(r);
        e.inode = get64(r);
        e.size = get64(r);
        e.modifiedNs = static_cast<int64_t>(get64(r));
        e.value = r.str();
        if (!r.ok())
            break; // a cache cut short keeps what was whole
        m_entries[std::move(path)] = std::move(e);
    }
}

std::optional<std::string> FileStampCache::lookup(const std::string& path, const ProjectFileStamp& s)
{
    load();
    const auto it = m_entries.find(path);
    // A file that no longer exists never matches, even when an entry for its path is present.
    if (it == m_entries.end() || !s.exists)
        return std::nullopt;
    const Entry& e = it->second;
    // All four stamp fields must match. A file replaced under the same path changes its inode, and
    // an edit changes its size or time.
    if (e.device != s.device || e.inode != s.inode || e.size != s.size || e.modifiedNs != s.modifiedNs)
        return std::nullopt;
    return e.value;
}

void FileStampCache::store(const std::string& path, const ProjectFileStamp& s, std::string value)
{
    load();
    // Nothing is stored for a missing file, because a later lookup of it would never match.
    if (!s.exists)
        return;
    m_entries[path] = Entry {s.device, s.inode, s.size, s.modifiedNs, std::move(value)};
    m_changed = true;
}

bool FileStampCache::save()
{
    // An unchanged cache counts as written, so calling save after every search costs nothing when
    // all values came from the cache.
    if (!m_changed)
        return true;
    std::error_code ec;
    // A failure here is ignored; the write below then fails and save returns false.
    std::filesystem::create_directories(std::filesystem::path(m_file).parent_path(), ec);
    WireWriter w;
    for (const auto& [path, e] : m_entries) {
        w.str(path);
        put64(w, e.device);
        put64(w, e.inode);
        put64(w, e.size);
        put64(w, static_cast<uint64_t>(e.modifiedNs));
        w.str(e.value);
    }
    // The process id in the temporary name keeps two running instances from writing the same
    // temporary file.
    const std::string temp = m_file + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << kMagic << w.bytes();
        if (!out.flush()) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    if (std::rename(temp.c_str(), m_file.c_str()) != 0) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Cleared only after a successful rename, so a failed save is tried again by the next save
    // call.
    m_changed = false;
    return true;
}

} // namespace rh
