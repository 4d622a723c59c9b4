/*
 * Keeps one journal entry file open per process while an outermost JournalOperation lives, and
 * lets file operations append intent and done records to it. The constructor creates the numbered
 * file, writes a header and syncs both the file and its folder. An operation started while one is
 * open only sets m_outer and adds nothing. Appends to OpenEntry go one at a time, and syncs are
 * batched so that one fdatasync covers every record appended before it began. The destructor
 * writes an end record, or deletes an entry that recorded nothing, and then prunes the journal.
 */
#include "core/journal/JournalOperation.h"

#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/catalogue/Profile.h"
#include "core/journal/JournalStore.h"

#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {
namespace {

// The open entry: records are appended under the lock; a writer that needs its record on the
// disk waits for the flush that covers it, and only one flush runs at a time.
class OpenEntry {
public:
    OpenEntry(int fd, uint64_t number) : m_fd(fd), m_number(number) {}
    ~OpenEntry() { ::close(m_fd); }

    uint64_t number() const { return m_number; }

    // Indexes start at 1, so a ticket of 0 can mean that nothing was recorded.
    uint32_t nextIndex()
    {
        const std::lock_guard lock(m_mutex);
        return ++m_lastIndex;
    }
    // Read without the lock; the destructor uses it as the count of intents once the entry is no
    // longer reachable from the global.
    uint32_t files() const { return m_lastIndex; }

    // Appends a record; its sequence number for sync().
    uint64_t append(const JournalRecord& record)
    {
        // Framed before the lock is taken, so encoding does not hold up other writers.
        const std::string frame = frameRecord(record);
        const std::lock_guard lock(m_mutex);
        size_t done = 0;
        while (done < frame.size()) {
            const ssize_t n = ::write(m_fd, frame.data() + done, frame.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break; // a record that did not get out is ignored by readers
            done += static_cast<size_t>(n);
        }
        // The sequence number rises even for a record that did not fully get out, so a later sync
        // still moves past it.
        return ++m_appended;
    }

    void syncAll()
    {
        uint64_t upTo = 0;
        {
            const std::lock_guard lock(m_mutex);
            upTo = m_appended;
        }
        sync(upTo);
    }

    void sync(uint64_t upTo)
    {
        std::unique_lock lock(m_mutex);
        // Waits until a flush that started after record upTo was appended has finished. When
        // another thread is flushing, it waits and checks again, because that flush may have begun
        // before this record.
        while (m_synced < upTo) {
            if (m_syncing) {
                m_flushed.wait(lock);
                continue;
            }
            m_syncing = true;
            // Taken before unlocking, so records appended during fdatasync do not count as
            // covered. With 5 appended at the start and 2 more during the call, m_synced becomes
            // 5.
            const uint64_t covers = m_appended;
            lock.unlock();
            (void)::fdatasync(m_fd);
            lock.lock();
            m_syncing = false;
            m_synced = std::max(m_synced, covers);
            m_flushed.notify_all();
        }
    }

private:
    int m_fd;
    uint64_t m_number;
    std::mutex m_mutex;
    std::condition_variable m_flushed;
    uint64_t m_appended = 0;
    uint64_t m_synced = 0;
    bool m_syncing = false;
    uint32_t m_lastIndex = 0;
};

std::mutex g_mutex; // guards the pointer and the settings below
std::shared_ptr<OpenEntry> g_entry;
std::string g_project;
std::optional<uint64_t> g_limit;
// Per-thread count of live journal::Pause objects; while it is above zero, current() gives
// nothing, so intents on that thread record nothing.
thread_local int t_paused = 0;

std::shared_ptr<OpenEntry> current()
{
    if (t_paused > 0)
        return nullptr;
    const std::lock_guard lock(g_mutex);
    return g_entry;
}

uint64_t sizeLimit()
{
    // A limit from setJournalSizeLimit overrides the setting. The setting is in MiB, so 50 gives
    // 52428800 bytes, and zero or less turns the journal off. Both callers hold g_mutex.
    if (g_limit)
        return *g_limit;
    const int mib = settings().get(key::kJournalGroesseMB);
    return mib <= 0 ? 0 : uint64_t(mib) << 20;
}

bool makeFolders(const std::string& folder)
{
    // Creates each prefix up to the next '/', starting after the first character, so "/a/b" makes
    // "/a" and then "/a/b". Folders that already exist are accepted.
    for (size_t at = 1; at != std::string::npos; at = folder.find('/', at + 1)) {
        const std::string part = folder.substr(0, folder.find('/', at + 1));
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// A new entry's file, numbered after the newest one (O_EXCL: two programs never share one).
std::shared_ptr<OpenEntry> createEntry()
{
    if (!makeFolders(journalFolder()))
        return nullptr;
    const std::vector<uint64_t> numbers = journalNumbers();
    // Starts after the highest number present. A number taken meanwhile by another program gives
    // EEXIST, and the next one is tried, up to 1000 times.
    uint64_t number = numbers.empty() ? 1 : numbers.back() + 1;
    for (int attempt = 0; attempt < 1000; ++attempt, ++number) {
        const int fd = ::open(journalEntryPath(number).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            return std::make_shared<OpenEntry>(fd, number);
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

} // namespace

JournalOperation::JournalOperation(std::string kind, uint64_t undoes)
{
    // While an entry is open, this operation's work goes into it, and its destructor leaves the
    // entry alone.
    std::unique_lock lock(g_mutex);
    if (g_entry) {
        m_outer = true;
        return;
    }
    const uint64_t limit = sizeLimit();
    const std::string project = g_project;
    // The lock is released while the file is made and synced; the entry is published only after
    // its header is on the disk.
    lock.unlock();
    // A limit of 0 means no journal: m_number stays 0, and the destructor does nothing.
    if (limit == 0)
        return;
    std::shared_ptr<OpenEntry> entry = createEntry();
    if (!entry)
        return;
    JournalRecord header;
    header.type = RecordType::Header;
    header.header = {static_cast<int64_t>(std::time(nullptr)), std::move(kind), project, undoes};
    entry->sync(entry->append(header));
    // The folder is synced too, so the new file's name is kept along with its header.
    syncFolder(journalFolder());
    m_number = entry->number();
    lock.lock();
    g_entry = std::move(entry);
}

JournalOperation::~JournalOperation()
{
    if (m_outer || m_number == 0)
        return;
    std::shared_ptr<OpenEntry> entry;
    uint64_t limit = 0;
    {
        const std::lock_guard lock(g_mutex);
        entry = std::move(g_entry);
        g_entry.reset();
        limit = sizeLimit();
    }
    if (entry->files() == 0 && !m_unfinished) { // nothing was touched: nothing to undo
        // Resetting closes the descriptor before the file is unlinked.
        entry.reset();
        (void)::unlink(journalEntryPath(m_number).c_str());
        return;
    }
    // An unfinished operation gets no end record; only what was already appended is flushed.
    if (m_unfinished) {
        entry->syncAll();
    } else {
        JournalRecord end;
        end.type = RecordType::End;
        end.index = entry->files();
        entry->sync(entry->append(end));
    }
    entry.reset();
    // Runs after the entry is closed, with the limit read under the lock and this entry's number
    // passed along.
    pruneJournal(limit, m_number);
}

std::string journalProjectName(const std::string& projectPath)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(projectPath, error);
    // Falls back to the path as given when it cannot be made absolute.
    return error ? projectPath : absolute.lexically_normal().string();
}

void setJournalProject(const std::string& projectPath)
{
    const std::lock_guard lock(g_mutex);
    g_project = projectPath;
}

void setJournalSizeLimit(uint64_t bytes)
{
    const std::lock_guard lock(g_mutex);
    g_limit = bytes;
}

namespace journal {
namespace {

// Returns 0 when no entry is open or this thread is paused; otherwise it returns the record's
// index, which the caller later hands to done().
uint32_t intend(JournalRecord record, bool durable)
{
    const std::shared_ptr<OpenEntry> entry = current();
    if (!entry)
        return 0;
    record.index = entry->nextIndex();
    const uint64_t seq = entry->append(record);
    if (durable)
        entry->sync(seq);
    return record.index;
}

} // namespace

bool recording()
{
    return current() != nullptr;
}

uint32_t intendReplace(const std::string& path, uint64_t oldSize, std::string oldHead, std::string oldTail,
                       uint64_t newSize, uint64_t newHeadSize, uint64_t newTailSize, uint64_t newPartsHash)
{
    JournalRecord r;
    r.type = RecordType::Replace;
    r.path = path;
    r.oldSize = oldSize;
    r.oldHead = std::move(oldHead);
    r.oldTail = std::move(oldTail);
    r.newSize = newSize;
    r.newHeadSize = newHeadSize;
    r.newTailSize = newTailSize;
    r.newPartsHash = newPartsHash;
    // The old bytes are gone once the file is replaced: they must be on the disk first.
    return intend(std::move(r), true);
}

// Renames, copies and trash moves destroy nothing the journal would have to keep: their
// records reach the disk with the next flush (at the latest at the operation's end).
uint32_t intendMove(const std::string& from, const std::string& to, const FileIdentity& before, bool acrossFileSystems)
{
    JournalRecord r;
    r.type = RecordType::Move;
    r.path = from;
    r.target = to;
    r.identity = before;
    r.acrossFileSystems = acrossFileSystems;
    return intend(std::move(r), false);
}

uint32_t intendNewFile(const std::string& planned, const std::string& source)
{
    JournalRecord r;
    r.type = RecordType::NewFile;
    r.target = planned;
    r.path = source;
    return intend(std::move(r), false);
}

uint32_t intendTrash(const std::string& path, const FileIdentity& before)
{
    JournalRecord r;
    r.type = RecordType::Trash;
    r.path = path;
    r.identity = before;
    return intend(std::move(r), false);
}

uint32_t intendRestore(const std::string& inTrash, const std::string& infoFile, const std::string& original)
{
    JournalRecord r;
    r.type = RecordType::Restore;
    r.target = inTrash;
    r.extra = infoFile;
    r.path = original;
    // Not synced: the trash copy's path goes in target, the info file in extra and the original
    // path in path.
    return intend(std::move(r), false);
}

void folderCreated(const std::string& path)
{
    JournalRecord r;
    r.type = RecordType::NewFolder;
    r.path = path;
    // The index is dropped, since no done record follows a folder creation.
    intend(std::move(r), false);
}

void done(uint32_t ticket, const std::string& pathNow, const std::string& extra)
{
    if (ticket == 0)
        return;
    std::shared_ptr<OpenEntry> entry;
    {
        const std::lock_guard lock(g_mutex);
        // Read directly rather than through current(), so a done record is written even while this
        // thread holds a Pause.
        entry = g_entry;
    }
    if (!entry)
        return;
    JournalRecord r;
    r.type = RecordType::Done;
    r.index = ticket;
    r.path = pathNow;
    r.extra = extra;
    // The identity is read from the file as it is now; when that read fails, the record keeps its
    // default identity.
    if (const auto id = identityOf(pathNow))
        r.identity = *id;
    // Not synced here; it reaches the disk with a later flush or with the end record's sync.
    entry->append(r);
}

Pause::Pause()
{
    // Pauses nest by counting, and each one lifts only its own share when it ends.
    ++t_paused;
}

Pause::~Pause()
{
    --t_paused;
}

} // namespace journal
} // namespace rh
