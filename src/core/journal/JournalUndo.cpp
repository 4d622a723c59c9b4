/*
 * Undoes one journal entry by walking its files newest first and putting each back only where the
 * disk still shows what the operation left. EntryUndo pairs every intent record with its done
 * record by index. judge() compares current stat identities and content hashes with those records
 * to choose a verdict, and act() performs the reverse action through the safe file layer.
 * undoJournalEntry runs the real undo inside its own JournalOperation, so the undo is journaled
 * too; a trial only judges and fills the summary. A replace is reversed by rebuilding the file
 * from the saved old head and tail around its current middle, verified before commit.
 */
#include "core/journal/JournalUndo.h"

#include "core/base/PathText.h"
#include "core/base/Ports.h"
#include "core/catalogue/AtomicFile.h"
#include "core/catalogue/FileErrorText.h"
#include "core/fileops/FileDeletion.h"
#include "core/fileops/SafeFileOps.h"
#include "core/fileops/TrashBin.h"
#include "core/journal/JournalOperation.h"
#include "core/journal/JournalStore.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace rh {
namespace {

constexpr const char* kChangedSince = "Die Datei wurde seit dieser Änderung verändert";
constexpr const char* kMissing = "Die Datei ist nicht mehr dort, wo die Änderung sie hinterlassen hat";
constexpr const char* kOldNameTaken = "Unter dem alten Namen liegt inzwischen eine andere Datei";
constexpr const char* kChangedDuringUndo = "Die Datei wurde während des Zurücksetzens von einem anderen Programm geändert";
constexpr const char* kVerifyFailed = "Die zurückgesetzte Datei stimmt nicht mit den Audiodaten überein; die Datei bleibt unverändert";
constexpr const char* kUnknownOutcome = "Der Vorgang wurde unterbrochen; ob die Datei angelegt wurde, ist nicht bekannt";

// Owns a descriptor and closes it on destruction; a negative value from a failed open is held but
// never closed.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads exactly `size` bytes at `offset`, retrying after EINTR and after short reads. End of file
// before `size`, or any other error, gives false; size 0 gives true with an empty string.
bool readAt(int fd, uint64_t offset, uint64_t size, std::string& out)
{
    out.assign(size, '\0');
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Whether the file's parts around its middle have the hash given.
bool partsMatch(const std::string& path, uint64_t size, uint64_t headSize, uint64_t tailSize, uint64_t hash)
{
    // Parts larger than the file cannot match; this check also keeps size - tailSize from
    // wrapping.
    if (headSize + tailSize > size)
        return false;
    // With O_NONBLOCK, opening a FIFO for reading returns at once instead of waiting for a writer.
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    std::string head;
    std::string tail;
    return fd.get() >= 0 && readAt(fd.get(), 0, headSize, head) && readAt(fd.get(), size - tailSize, tailSize, tail)
        && partsHash(head, tail) == hash;
}

// Creates each prefix of an absolute path in turn: "/a/b" tries "/a" and then "/a/b". Folders that
// already exist are accepted, and starting at 1 skips the leading slash.
bool makeFolders(const std::string& folder)
{
    for (size_t at = 1; at != std::string::npos; at = folder.find('/', at + 1)) {
        const std::string part = folder.substr(0, folder.find('/', at + 1));
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool exists(const std::string& path)
{
    struct stat st {};
    // lstat, so a symlink counts as present even when it is dangling.
    return ::lstat(path.c_str(), &st) == 0;
}

// The old parts around the current middle, written as a verified replace. Empty or a reason.
std::string putBackParts(const JournalRecord& r, const FileIdentity& now)
{
    const Fd in(::open(r.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0)
        return fileErrorText(errno);
    // The middle is whatever lies between the new head and tail of the file as it is now. judge()
    // has checked that the size equals newSize, so newSize 5000 with a 300-byte head and a
    // 200-byte tail gives a 4500-byte middle.
    const uint64_t middleSize = now.size - r.newHeadSize - r.newTailSize;
    AtomicFile out(r.path);
    out.keepsMiddle(r.newHeadSize, r.newTailSize, r.oldHead.size(), r.oldTail.size());
    out.write(r.oldHead.data(), r.oldHead.size());
    // The middle is copied in 1 MiB pieces and checksummed while it is read, so the temporary file
    // can be checked against exactly what was taken.
    uLong crc = crc32(0L, Z_NULL, 0);
    std::string piece;
    for (uint64_t at = 0; at < middleSize;) {
        const uint64_t want = std::min<uint64_t>(uint64_t(1) << 20, middleSize - at);
        if (!readAt(in.get(), r.newHeadSize + at, want, piece))
            return kChangedDuringUndo;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
        out.write(piece.data(), piece.size());
        at += want;
    }
    out.write(r.oldTail.data(), r.oldTail.size());
    if (!out.prepare())
        return fileErrorText(out.error());
    // Read back: the middle must be the one taken, and the size the old file's.
    const Fd back(::open(out.temporaryPath().c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    // The rebuilt file must be exactly oldSize long: old head, then middle, then old tail.
    if (back.get() < 0 || ::fstat(back.get(), &st) != 0 || static_cast<uint64_t>(st.st_size) != r.oldSize)
        return kVerifyFailed;
    uLong check = crc32(0L, Z_NULL, 0);
    for (uint64_t at = 0; at < middleSize;) {
        const uint64_t want = std::min<uint64_t>(uint64_t(1) << 20, middleSize - at);
        // In the rebuilt file the middle starts after the old head, not after the new one.
        if (!readAt(back.get(), r.oldHead.size() + at, want, piece))
            return kVerifyFailed;
        check = crc32(check, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
        at += want;
    }
    if (check != crc)
        return kVerifyFailed;
    // The original is compared again right before commit; if another program changed it during the
    // copy, it stays as it is.
    const auto still = identityOf(r.path);
    if (!still || !sameFileVersion(*still, now))
        return kChangedDuringUndo;
    if (!out.commit())
        return fileErrorText(out.error());
    return {};
}

// PutBack: the disk shows what the operation left, and it can be reversed. AlreadyBefore: the
// state from before the operation is already there. LeftAlone: neither, with a reason. Skip:
// nothing to count or list.
enum class Verdict { PutBack, AlreadyBefore, LeftAlone, Skip };

// One file of the entry: its intent record and, if the operation got that far, its done record.
// Both point into the JournalEntry, which must outlive the EntryUndo.
struct Step {
    const JournalRecord* intent = nullptr;
    const JournalRecord* done = nullptr;
};

class EntryUndo {
public:
    EntryUndo(const JournalEntry& entry, bool trial, UndoSummary& summary)
        : m_trial(trial), m_summary(summary)
    {
        // A map keyed by the file's index, so iterating it in reverse gives newest first.
        std::map<uint32_t, Step> steps;
        for (const JournalRecord& r : entry.records) {
            if (r.type == RecordType::Done) {
                steps[r.index].done = &r;
                // A later done record for the same path overwrites an earlier one, so the map ends
                // up holding what the operation left last at each path.
                m_lastIdentity[r.path] = r.identity;
            } else if (r.type != RecordType::Header && r.type != RecordType::End) {
                steps[r.index].intent = &r;
            }
        }
        // Steps with only a done record are dropped. A finished NewFile marks its path, so a
        // Replace of that same file is skipped: deleting the created file covers it.
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            if (!it->second.intent)
                continue;
            m_steps.push_back(it->second);
            if (it->second.intent->type == RecordType::NewFile && it->second.done)
                m_created.insert(it->second.done->path);
        }
    }

    size_t count() const { return m_steps.size(); }

    void run(size_t i)
    {
        const Step& s = m_steps[i];
        // rmdir fails on a folder that is not empty, and that failure is ignored, so such a folder
        // stays.
        if (s.intent->type == RecordType::NewFolder) { // gone again once empty; no file of its own
            if (!m_trial)
                (void)::rmdir(s.intent->path.c_str());
            return;
        }
        std::string path = s.intent->path;
        std::string reason;
        // judge() may replace `path` with the path that should appear in the summary.
        const Verdict v = judge(s, path, reason);
        if (v == Verdict::AlreadyBefore)
            ++m_summary.alreadyBefore;
        if (v == Verdict::LeftAlone)
            m_summary.leftAlone.push_back({path, reason});
        if (v != Verdict::PutBack)
            return;
        // In a trial, a PutBack counts as undone without touching anything.
        if (!m_trial)
            reason = act(s);
        if (!reason.empty()) {
            m_summary.leftAlone.push_back({path, reason});
            return;
        }
        ++m_summary.undone;
    }

private:
    // What the undo of one step finds; `path` becomes the path to list.
    Verdict judge(const Step& s, std::string& path, std::string& reason) const
    {
        const JournalRecord& r = *s.intent;
        switch (r.type) {
        case RecordType::Replace: {
            if (m_created.contains(r.path))
                return Verdict::Skip; // the file the same operation made goes as a whole
            const auto now = identityOf(r.path);
            if (!now)
                return reason = kMissing, Verdict::LeftAlone;
            // Put back only when the size, the identity from the done record (if there is one) and
            // the hash of the new parts all match. Anything written there since stops the undo.
            if (now->size == r.newSize && (!s.done || sameFileVersion(*now, s.done->identity))
                && partsMatch(r.path, now->size, r.newHeadSize, r.newTailSize, r.newPartsHash))
                return Verdict::PutBack;
            // Old size and old parts present: the replace never took effect, or it was already
            // undone.
            if (now->size == r.oldSize
                && partsMatch(r.path, now->size, r.oldHead.size(), r.oldTail.size(), partsHash(r.oldHead, r.oldTail)))
                return Verdict::AlreadyBefore;
            return reason = kChangedSince, Verdict::LeftAlone;
        }
        case RecordType::Move: {
            // Where the file ended up: the done record's path, or the planned target when the
            // operation stopped before its done record.
            const std::string& where = s.done ? s.done->path : r.target;
            path = where;
            const auto now = identityOf(where);
            // With a done record, the full version must match what the operation left. Without
            // one, only size and time are compared, against the identity from before the move.
            const bool same = now && (s.done ? sameFileVersion(*now, lastIdentity(where)) : sameSizeAndTime(*now, r.identity));
            if (same && !exists(r.path))
                return Verdict::PutBack;
            const auto old = identityOf(r.path);
            // Nothing at the new place and the original back at the old name means the move is
            // already reversed.
            if (!now && old && sameSizeAndTime(*old, r.identity))
                return Verdict::AlreadyBefore;
            if (!now)
                return reason = kMissing, Verdict::LeftAlone;
            // Either the file is unchanged but something else occupies its old name, or the file
            // itself changed.
            return reason = same ? kOldNameTaken : kChangedSince, Verdict::LeftAlone;
        }
        case RecordType::NewFile: {
            // Without a done record, a missing target means the file was never made. If the target
            // exists, it cannot be told whether this operation made it.
            if (!s.done) {
                if (!exists(r.target))
                    return Verdict::AlreadyBefore;
                return path = r.target, reason = kUnknownOutcome, Verdict::LeftAlone;
            }
            path = s.done->path;
            const auto now = identityOf(path);
            // The created file is already gone, so there is nothing to undo.
            if (!now)
                return Verdict::AlreadyBefore;
            if (sameFileVersion(*now, lastIdentity(path)))
                return Verdict::PutBack;
            return reason = kChangedSince, Verdict::LeftAlone;
        }
        case RecordType::Trash: {
            if (!s.done)
                return exists(r.path) ? Verdict::AlreadyBefore : (reason = kUnknownOutcome, Verdict::LeftAlone);
            const auto inTrash = identityOf(s.done->path);
            // Put back only when the trashed file is as the operation left it and its original
            // name is free.
            if (inTrash && sameFileVersion(*inTrash, s.done->identity) && !exists(r.path))
                return Verdict::PutBack;
            // No file in the trash and the original back in place means the trashing is already
            // reversed.
            if (!inTrash && exists(r.path))
                return Verdict::AlreadyBefore;
            return reason = inTrash ? kOldNameTaken : kMissing, Verdict::LeftAlone;
        }
        case RecordType::Restore: {
            if (!s.done)
                return Verdict::AlreadyBefore;
            const auto now = identityOf(r.path);
            if (!now)
                return Verdict::AlreadyBefore;
            if (sameFileVersion(*now, lastIdentity(r.path)))
                return Verdict::PutBack;
            return reason = kChangedSince, Verdict::LeftAlone;
        }
        case RecordType::Header:
        case RecordType::Done:
        case RecordType::End:
        case RecordType::NewFolder: break;
        }
        return Verdict::Skip;
    }

    // Puts one file back; empty or the reason it failed.
    std::string act(const Step& s)
    {
        const JournalRecord& r = *s.intent;
        FileError error;
        switch (r.type) {
        case RecordType::Replace:
            // The file is rebuilt from the saved parts, and it is listed as restored only after
            // the rebuild commits.
            if (std::string why = putBackParts(r, *identityOf(r.path)); !why.empty())
                return why;
            m_summary.restored.push_back(r.path);
            m_summary.lines.push_back(r.path);
            return {};
        case RecordType::Move: {
            const std::string& where = s.done ? s.done->path : r.target;
            // The old name's folder may no longer exist, so it is created first; a failure reports
            // errno from mkdir.
            if (!makeFolders(parentFolder(r.path)))
                return fileErrorText(errno);
            const FileOpResult moved = moveFile(where, r.path);
            if (!moved.ok)
                return moved.error.text;
            m_summary.moved.push_back({where, r.path});
            m_summary.lines.push_back(where + " -> " + r.path);
            return {};
        }
        case RecordType::NewFile:
        case RecordType::Restore: {
            // Undoing a copy or a restore moves the file into the trash. For NewFile that is where
            // the done record says the file is; for Restore, the original path it was restored to.
            const std::string path = r.type == RecordType::NewFile ? s.done->path : r.path;
            if (!deleteFileAndDirectory(path, DeleteMode::ToTrash, &error))
                return error.text;
            m_summary.moved.push_back({path, {}});
            m_summary.lines.push_back(path + " -> Papierkorb");
            return {};
        }
        case RecordType::Trash:
            if (!makeFolders(parentFolder(r.path)))
                return fileErrorText(errno);
            // Taken back out of the trash using the trash path and the info file from the done
            // record.
            if (!restoreFromTrash(s.done->path, s.done->extra, r.path, &error))
                return error.text;
            m_summary.moved.push_back({{}, r.path});
            m_summary.lines.push_back("Papierkorb -> " + r.path);
            return {};
        case RecordType::Header:
        case RecordType::Done:
        case RecordType::End:
        case RecordType::NewFolder: break;
        }
        return {};
    }

    // What the operation left at `path` last (a later step of the same operation may have
    // changed a file an earlier one made).
    FileIdentity lastIdentity(const std::string& path) const
    {
        const auto it = m_lastIdentity.find(path);
        return it == m_lastIdentity.end() ? FileIdentity {} : it->second;
    }

    bool m_trial;
    UndoSummary& m_summary;
    std::vector<Step> m_steps; // newest first
    // Paths of files this operation created; their Replace steps are skipped.
    std::set<std::string> m_created;
    std::map<std::string, FileIdentity> m_lastIdentity;
};

constexpr std::string_view kUndoPrefix = "Rückgängig: ";
constexpr std::string_view kRedoPrefix = "Wiederholen: ";

// "Rückgängig: Tags schreiben"; undoing that again is "Wiederholen: Tags schreiben".
std::string undoKind(std::string_view kind)
{
    // Undoing an undo turns it into a redo.
    if (kind.starts_with(kUndoPrefix))
        return std::string(kRedoPrefix) + std::string(kind.substr(kUndoPrefix.size()));
    // Undoing a redo drops the redo prefix and adds the undo prefix, so prefixes never stack:
    // "Wiederholen: X" becomes "Rückgängig: X".
    if (kind.starts_with(kRedoPrefix))
        kind.remove_prefix(kRedoPrefix.size());
    return std::string(kUndoPrefix) + std::string(kind);
}

} // namespace

UndoSummary undoJournalEntry(uint64_t number, bool trial, ProgressPort& progress)
{
    UndoSummary summary;
    summary.entry = number;
    const std::optional<JournalEntry> entry = readJournalEntry(number);
    // An unreadable entry gives a summary holding only the entry number.
    if (!entry)
        return summary;
    EntryUndo undo(*entry, trial, summary);
    std::optional<JournalOperation> operation;
    // Opened before any step runs, so every file change of the undo is recorded into one new entry
    // that names the entry it undoes. A trial records nothing.
    if (!trial) {
        operation.emplace(undoKind(entry->header.kind), number);
        summary.undoEntry = operation->number();
    }
    progress.start(static_cast<int>(undo.count()), 0);
    for (size_t i = 0; i < undo.count(); ++i) {
        undo.run(i);
        progress.position(static_cast<int>(i + 1));
        // Stop is checked only between steps, so no step is cut off halfway, and the steps already
        // done stay done.
        if (stopConfirmed(progress)) {
            summary.cancelled = true;
            if (operation)
                operation->leaveUnfinished(); // the next plain undo takes the rest
            break;
        }
    }
    progress.end();
    return summary;
}

} // namespace rh
