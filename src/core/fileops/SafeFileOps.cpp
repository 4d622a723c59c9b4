#include "core/fileops/SafeFileOps.h"

#include "core/base/FileNames.h"
#include "core/catalogue/FileErrorText.h"
#include "core/fileops/FolderSyncs.h"
#include "core/fileops/TemporaryFiles.h"
#include "core/journal/JournalOperation.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rh {
namespace {

constexpr int kMostNumberedNames = 1000000;
constexpr size_t kChunk = size_t(1) << 20;

FileError errorOf(int code)
{
    return FileError {code, fileErrorText(code)};
}

bool failWith(FileError* error, int code)
{
    if (error)
        *error = errorOf(code);
    return false;
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

std::string folderOf(const std::string& path)
{
    const size_t sep = path.find_last_of('/');
    if (sep == std::string::npos)
        return ".";
    return sep == 0 ? "/" : path.substr(0, sep);
}

// Harmless outcomes of removing a source folder after a move: it is gone or still in use.
void removeFolderIfEmpty(const std::string& path)
{
    (void)::rmdir(folderOf(path).c_str());
}

// 0 or the errno of a rename that never replaces.
int renameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int code = errno;
    if (code != EINVAL && code != ENOSYS && code != EOPNOTSUPP)
        return code;
    // The file system refuses the flag; a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (::unlink(from.c_str()) != 0) {
        const int unlinkCode = errno;
        ::unlink(to.c_str());
        return unlinkCode;
    }
    return 0;
}

// Tries `target`, then its numbered names, with `claim` (which returns 0 or an errno) until a
// name is free or another error occurs.
int claimName(const std::string& target, OnClash onClash, const std::function<int(const std::string&)>& claim,
              FileOpResult& result)
{
    int code = claim(target);
    result.path = target;
    for (int n = 1; code == EEXIST && onClash == OnClash::NextFreeName && n <= kMostNumberedNames; ++n) {
        result.path = numberedFileName(target, n);
        result.nameChanged = true;
        code = claim(result.path);
    }
    return code;
}

// The copy before it has a name: an anonymous file (O_TMPFILE) that vanishes with the process,
// or a hidden, locked O_EXCL file that is removed on every failure (and by the next run that
// writes into the folder, should this one be killed).
class TemporaryFile {
public:
    TemporaryFile(const std::string& folder, bool named)
    {
        removeLeftoverTemporaries(folder);
        if (!named && ::access("/proc/self/fd", X_OK) == 0) {
            m_fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
            if (m_fd >= 0)
                return;
        }
        const LockedTemporary t = createLockedTemporary(folder, {}, O_RDWR, 0600);
        m_fd = t.fd;
        if (m_fd >= 0)
            m_name = t.path;
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.empty())
            ::unlink(m_name.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return m_fd; }

    // Gives the finished file its name without replacing anything; 0 or an errno.
    int linkAs(const std::string& target) const
    {
        if (m_name.empty()) {
            const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
            return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
        }
        if (::link(m_name.c_str(), target.c_str()) == 0)
            return 0;
        const int code = errno;
        if (code != EPERM && code != EOPNOTSUPP) // no hard links here: a no-replace rename instead
            return code;
        if (::renameat2(AT_FDCWD, m_name.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0)
            return errno;
        m_name.clear();
        return 0;
    }

private:
    mutable std::string m_name; // empty for an anonymous file, or once renamed
    int m_fd = -1;
};

// Copies `size` bytes; 0 or an errno. copy_file_range where the kernel can, else read/write.
int copyData(int in, int out, uint64_t size, const std::function<void(uint64_t)>& onChunk)
{
    loff_t done = 0;
    bool kernelCopy = true;
    std::vector<char> buffer;
    while (static_cast<uint64_t>(done) < size) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(kChunk, size - static_cast<uint64_t>(done)));
        ssize_t n = -1;
        if (kernelCopy) {
            loff_t inOff = done;
            loff_t outOff = done;
            n = ::copy_file_range(in, &inOff, out, &outOff, want, 0);
            if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                kernelCopy = false;
                continue;
            }
        } else {
            buffer.resize(kChunk);
            n = ::pread(in, buffer.data(), want, done);
            for (ssize_t written = 0; n > 0 && written < n;) {
                const ssize_t w = ::pwrite(out, buffer.data() + written, static_cast<size_t>(n - written), done + written);
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0)
                    return w < 0 ? errno : EIO;
                written += w;
            }
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0) // the source shrank while being copied
            return EIO;
        done += n;
        if (onChunk)
            onChunk(static_cast<uint64_t>(done));
    }
    return 0;
}

// The same file in the same version: nothing written, renamed or replaced in between.
bool sameVersion(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
        && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// 0 when both descriptors hold the same `size` bytes, EIO when they differ.
int compareContent(int a, int b, uint64_t size)
{
    std::vector<char> left(kChunk);
    std::vector<char> right(kChunk);
    for (uint64_t at = 0; at < size;) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(kChunk, size - at));
        const ssize_t na = ::pread(a, left.data(), want, static_cast<off_t>(at));
        const ssize_t nb = ::pread(b, right.data(), want, static_cast<off_t>(at));
        if (na < 0 || nb < 0)
            return errno == EINTR ? EIO : errno;
        if (na != static_cast<ssize_t>(want) || nb != na || std::memcmp(left.data(), right.data(), want) != 0)
            return EIO;
        at += want;
    }
    return 0;
}

} // namespace

// One copy on its way: the data in a temporary file in the target folder, not yet synced or named.
class PendingCopy {
public:
    PendingCopy(const std::string& source, const std::string& target, const CopyOptions& options)
        // O_NONBLOCK: opening a FIFO must not wait for a writer; only a regular file is copied.
        : m_in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)), m_sourcePath(source), m_target(target),
          m_options(options)
    {
        m_error = fill();
        if (!m_options.compareContent)
            m_in.reset(); // not read again
    }
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;

    uint64_t size() const { return static_cast<uint64_t>(m_source.st_size); }
    const std::string& target() const { return m_target; }

    // Makes the data durable (and compares it with the source when asked).
    void sync() { synced(m_error == 0 && ::fsync(m_temp->fd()) != 0 ? errno : 0); }

    // The data was made durable with others (0), or that failed (an errno).
    void synced(int error)
    {
        if (m_error == 0)
            m_error = error;
        if (m_error == 0 && m_options.compareContent)
            m_error = compareContent(m_in.get(), m_temp->fd(), size());
    }

    // Whether the source path still names exactly the file that was copied and compared (its
    // descriptor is kept only when the content is compared).
    bool sourceUnchanged() const
    {
        struct stat held {};
        struct stat named {};
        return m_in.valid() && ::fstat(m_in.get(), &held) == 0 && ::stat(m_sourcePath.c_str(), &named) == 0
            && sameVersion(m_source, held) && sameVersion(m_source, named);
    }

    // Gives the copy its name; the temporary file goes whatever happens.
    FileOpResult publish()
    {
        FileOpResult result;
        result.path = m_target;
        if (m_error == 0)
            m_error = claimName(m_target, m_options.onClash, [this](const std::string& name) { return m_temp->linkAs(name); }, result);
        m_temp.reset();
        result.ok = result.copied = m_error == 0;
        if (m_error != 0)
            result.error = errorOf(m_error);
        return result;
    }

private:
    int fill()
    {
        if (!m_in.valid())
            return errno;
        if (::fstat(m_in.get(), &m_source) != 0)
            return errno;
        if (!S_ISREG(m_source.st_mode))
            return S_ISDIR(m_source.st_mode) ? EISDIR : kErrorNotRegularFile;
        (void)::fcntl(m_in.get(), F_SETFL, 0); // blocking reads again (no difference to a regular file)
        m_temp = std::make_unique<TemporaryFile>(folderOf(m_target), m_options.namedTemporary);
        if (m_temp->fd() < 0)
            return errno;
        const int out = m_temp->fd();
        if (int code = copyData(m_in.get(), out, size(), m_options.onChunk))
            return code;
        struct stat written {};
        if (::fstat(out, &written) != 0)
            return errno;
        if (written.st_size != m_source.st_size)
            return EIO;
        if (const int code = carryMetadata(m_sourcePath, m_source, out, m_options.metadata))
            return code;
        const std::array<timespec, 2> times {m_source.st_atim, m_source.st_mtim};
        return ::futimens(out, times.data()) == 0 ? 0 : errno;
    }

    Descriptor m_in;
    std::string m_sourcePath;
    struct stat m_source {};
    std::unique_ptr<TemporaryFile> m_temp;
    std::string m_target;
    CopyOptions m_options;
    int m_error = 0;
};

bool renameNoReplace(const std::string& from, const std::string& to, FileError* error)
{
    const uint32_t ticket = journal::recording() ? journal::intendMove(from, to, identityOf(from).value_or(FileIdentity {}), false) : 0;
    const int code = renameWithoutReplacing(from, to);
    if (code == 0)
        journal::done(ticket, to);
    return code == 0 || failWith(error, code);
}

FileOpResult renameToNewName(const std::string& from, const std::string& target, OnClash onClash)
{
    FileOpResult result;
    const int code = claimName(target, onClash, [&](const std::string& to) { return renameWithoutReplacing(from, to); },
                               result);
    result.ok = code == 0;
    if (!result.ok)
        result.error = errorOf(code);
    return result;
}

FileOpResult createNewFile(const std::string& target, OnClash onClash, int& fd)
{
    FileOpResult result;
    fd = -1;
    const int code = claimName(target, onClash,
                               [&](const std::string& path) {
                                   fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                                   return fd >= 0 ? 0 : errno;
                               },
                               result);
    result.ok = code == 0;
    if (!result.ok)
        result.error = errorOf(code);
    return result;
}

FileOpResult copyToNewFile(const std::string& source, const std::string& target, const CopyOptions& options)
{
    const uint32_t ticket = journal::intendNewFile(target, source);
    PendingCopy copy(source, target, options);
    copy.sync();
    FileOpResult result = copy.publish();
    if (result.ok) {
        journal::done(ticket, result.path);
        syncFolderOf(result.path);
    }
    return result;
}

int CopyBatch::syncFileSystems()
{
    std::set<dev_t> done;
    int error = 0;
    for (const Item& item : m_items) {
        struct stat st {};
        const std::string folder = folderOf(item.copy->target());
        if (::stat(folder.c_str(), &st) != 0 || !done.insert(st.st_dev).second)
            continue;
        const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!dir.valid() || ::syncfs(dir.get()) != 0)
            error = errno;
    }
    return error;
}

CopyBatch::CopyBatch(CopyOptions options) : m_options(std::move(options)) {}

CopyBatch::~CopyBatch()
{
    finish();
}

void CopyBatch::add(const std::string& source, const std::string& target, Done done)
{
    const uint32_t ticket = journal::intendNewFile(target, source);
    m_items.push_back({std::make_unique<PendingCopy>(source, target, m_options), std::move(done), ticket});
    m_bytes += m_items.back().copy->size();
    if (m_items.size() >= kMostFiles || m_bytes >= kMostBytes)
        finish();
}

void CopyBatch::finish()
{
    // One syncfs per file system writes the whole group out with one journal commit and one
    // flush of the disk's cache; an fsync per file would pay both for every file. A failed
    // syncfs (a write error somewhere in the group) fails the whole group: none gets a name.
    const int error = syncFileSystems();
    for (Item& item : m_items)
        item.copy->synced(error);
    std::vector<FileOpResult> results;
    for (Item& item : m_items) {
        results.push_back(item.copy->publish());
        if (results.back().ok)
            journal::done(item.journalTicket, results.back().path);
    }
    (void)syncFileSystems(); // the names; the copies are safe whatever this says
    std::vector<Item> items = std::move(m_items);
    m_items.clear();
    m_bytes = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].done)
            items[i].done(results[i]);
}

FileOpResult moveFile(const std::string& source, const std::string& target, const MoveOptions& options)
{
    FileOpResult result;
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = errorOf(st.st_mode == 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : kErrorNotRegularFile);
        return result;
    }
    // One record for the whole move, whichever way it goes; the copy and the deletion inside
    // it are its parts.
    const uint32_t ticket = journal::intendMove(source, target, identityOf(source).value_or(FileIdentity {}), false);
    const journal::Pause parts;
    const int code = claimName(target, options.onClash,
                               [&source](const std::string& name) { return renameWithoutReplacing(source, name); }, result);
    if (code == 0) {
        journal::done(ticket, result.path);
        removeFolderIfEmpty(source);
        result.ok = true;
        return result;
    }
    if (code != EXDEV) {
        result.error = errorOf(code);
        return result;
    }
    // Another file system: the source goes only once its copy is complete, synced and equal,
    // and only while its name still stands for what was copied.
    CopyOptions copy;
    copy.onClash = options.onClash;
    copy.compareContent = true;
    copy.metadata = MetadataRule::KeepAll;
    copy.onChunk = options.onChunk;
    PendingCopy pending(source, target, copy);
    pending.sync();
    result = pending.publish();
    if (!result.ok)
        return result;
    syncFolderOf(result.path);
    if (!pending.sourceUnchanged()) { // both stay: the copy, and the source as it is now
        result.ok = false;
        result.error = errorOf(kErrorChangedMeanwhile);
        return result;
    }
    FileError deletion;
    if (!deleteFileAndDirectory(source, options.deleteSource, &deletion)) {
        result.ok = false;
        result.error = deletion;
    } else {
        journal::done(ticket, result.path);
    }
    return result;
}

} // namespace rh
