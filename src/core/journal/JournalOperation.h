#pragma once
// Recording what an operation does to files, so that it can be undone (JournalUndo.h).
//
// An operation that changes files (a tag write, a rename, a copy, a move, a conversion, a
// deletion into the trash, an undo) opens a JournalOperation for its whole run. While one is
// open, the safe file layer (AtomicFile, SafeFileOps, TrashBin, EncodedOutput) records every
// file it touches into that operation's entry: an intent before it touches the file, a done
// record after. The entry's header is on the disk before the first file is touched; the old
// bytes of a replaced file are on the disk before the file is replaced (writers on several
// threads share one flush). With no operation open, or with the journal switched off (size
// limit 0), nothing is recorded and nothing costs anything.
#include "core/journal/JournalRecord.h"

#include <cstdint>
#include <string>

namespace rh {

class JournalOperation {
public:
    // `kind` is shown in the journal's list ("Tags schreiben"); `undoes` the entry an undo
    // works on. An operation opened while another is open records into the outer one.
    explicit JournalOperation(std::string kind, uint64_t undoes = 0);
    ~JournalOperation(); // the end record; then the journal is kept within its size limit
    JournalOperation(const JournalOperation&) = delete;
    JournalOperation& operator=(const JournalOperation&) = delete;

    // The entry's number (0 when nothing is recorded).
    uint64_t number() const { return m_number; }
    // The operation stopped before its work was done and should be taken up again (an undo
    // stopped by the user): it gets no end record.
    void leaveUnfinished() { m_unfinished = true; }

private:
    uint64_t m_number = 0;
    bool m_outer = false;
    bool m_unfinished = false;
};

// How a project is named in the journal: its absolute path.
std::string journalProjectName(const std::string& projectPath);
// The project whose rows the following operations change (shown in the list; empty: none).
void setJournalProject(const std::string& projectPath);
// The limit for new entries: the journal's size in bytes; 0 records nothing. Taken from the
// settings when not set.
void setJournalSizeLimit(uint64_t bytes);

namespace journal {

// True while an operation is recorded on this process (and not paused on this thread).
bool recording();

// Intent records; each returns the file's ticket for done(), or 0 when nothing is recorded.
// A replace: `oldHead`/`oldTail` the old file's bytes around the part the new file keeps
// unchanged, the new file's size, parts and their partsHash(). On the disk when this returns.
uint32_t intendReplace(const std::string& path, uint64_t oldSize, std::string oldHead, std::string oldTail,
                       uint64_t newSize, uint64_t newHeadSize, uint64_t newTailSize, uint64_t newPartsHash);
uint32_t intendMove(const std::string& from, const std::string& to, const FileIdentity& before, bool acrossFileSystems);
uint32_t intendNewFile(const std::string& planned, const std::string& source);
uint32_t intendTrash(const std::string& path, const FileIdentity& before);
uint32_t intendRestore(const std::string& inTrash, const std::string& infoFile, const std::string& original);
// A folder was made for the operation's files.
void folderCreated(const std::string& path);
// The file of `ticket` is done: where it is now (its identity is read here), and for a file
// put into the trash its info file.
void done(uint32_t ticket, const std::string& pathNow, const std::string& extra = {});

// While a Pause lives, this thread's file actions are parts of one already recorded (the
// rename inside a move to the trash, the deletion after a move across file systems).
class Pause {
public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
};

} // namespace journal
} // namespace rh
