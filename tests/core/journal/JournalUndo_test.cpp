// The journal under crashes: an entry cut at any byte is read up to its last whole record and
// never applied half; an undo stopped or cut short is finished by the next one.
#include "core/base/Ports.h"
#include "core/catalogue/AtomicFile.h"
#include "core/fileops/SafeFileOps.h"
#include "core/journal/JournalHistory.h"
#include "core/journal/JournalOperation.h"
#include "core/journal/JournalStore.h"
#include "core/journal/JournalUndo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using rhtest::readFile;

namespace {

class Journal : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_STATE_HOME"))
            m_oldState = old;
        ::setenv("XDG_STATE_HOME", m_dir.file("state").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_oldState.empty())
            ::unsetenv("XDG_STATE_HOME");
        else
            ::setenv("XDG_STATE_HOME", m_oldState.c_str(), 1);
    }

    // Replaces the file's parts around its middle as a tag writer does; the entry's number.
    uint64_t replaceParts(const std::string& path, const std::string& head, const std::string& middle,
                          const std::string& tail, size_t oldHead, size_t oldTail)
    {
        const rh::JournalOperation operation("Tags schreiben");
        rh::AtomicFile out(path);
        out.keepsMiddle(oldHead, oldTail, head.size(), tail.size());
        const std::string all = head + middle + tail;
        out.write(all.data(), all.size());
        EXPECT_TRUE(out.commit());
        return operation.number();
    }

    static void writeBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    rhtest::TempDir m_dir;
    std::string m_oldState;
};

// Stops after the first file, as ESC does.
class StopAfterFirst final : public rh::ProgressPort {
public:
    void start(int, int) override {}
    void position(int done) override { m_done = done; }
    void end() override {}
    bool cancelRequested() override { return m_done >= 1; }
    void clearCancel() override {}

private:
    int m_done = 0;
};

TEST_F(Journal, AnEntryCutAtAnyByteIsNeverAppliedHalf)
{
    const std::string middle(3000, 'a');
    const std::string before = "ALTER-KOPF" + middle + "ALTES-ENDE";
    const std::string path = m_dir.write("lied.mp3", before);
    const uint64_t number = replaceParts(path, "NEUER-LAENGERER-KOPF", middle, "E", 10, 10);
    ASSERT_NE(number, 0u);
    const std::string after = readFile(path);
    const std::string entryPath = rh::journalEntryPath(number);
    const std::string entry = readFile(entryPath);
    ASSERT_EQ(rh::parseRecords(entry).size(), 4u); // header, replace, done, end

    const std::string keep = m_dir.file("behalten");
    for (size_t cut = 0; cut <= entry.size(); ++cut) {
        writeBytes(entryPath, entry.substr(0, cut));
        bool replaceKnown = false;
        for (const rh::JournalRecord& r : rh::parseRecords(entry.substr(0, cut)))
            replaceKnown = replaceKnown || r.type == rh::RecordType::Replace;
        ASSERT_EQ(::link(path.c_str(), keep.c_str()), 0); // the written file itself, for the next cut
        rh::NullProgress progress;
        const rh::UndoSummary undo = rh::undoJournalEntry(number, false, progress);
        EXPECT_EQ(readFile(path), replaceKnown ? before : after) << "cut at " << cut;
        EXPECT_TRUE(undo.leftAlone.empty()) << "cut at " << cut << ": " << undo.leftAlone.front().reason;
        ASSERT_EQ(::rename(keep.c_str(), path.c_str()), 0);
        (void)::unlink(keep.c_str()); // still there when nothing was undone: rename of a file onto itself
    }
}

TEST_F(Journal, AFlippedByteEndsTheReadableRecords)
{
    const std::string path = m_dir.write("lied.mp3", "KOPF" + std::string(100, 'x') + "ENDE");
    const uint64_t number = replaceParts(path, "K", std::string(100, 'x'), "E", 4, 4);
    std::string entry = readFile(rh::journalEntryPath(number));
    const size_t second = rh::frameRecord(rh::parseRecords(entry).front()).size();
    entry[second + 20] ^= 0x01; // inside the replace record
    EXPECT_EQ(rh::parseRecords(entry).size(), 1u);
}

TEST_F(Journal, AStoppedUndoIsTakenUpAgainAndAnUndoneUndoIsARedo)
{
    for (const char* name : {"a", "b", "c"})
        m_dir.write(std::string("alt-") + name, name);
    uint64_t renames = 0;
    {
        const rh::JournalOperation operation("Umbenennen");
        renames = operation.number();
        for (const char* name : {"a", "b", "c"})
            ASSERT_TRUE(rh::renameNoReplace(m_dir.file(std::string("alt-") + name), m_dir.file(std::string("neu-") + name)));
    }
    ASSERT_EQ(rh::entryToUndo(rh::journalHistory()), renames);

    StopAfterFirst stop;
    const rh::UndoSummary first = rh::undoJournalEntry(renames, false, stop);
    EXPECT_TRUE(first.cancelled);
    EXPECT_EQ(first.undone, 1);
    EXPECT_EQ(rh::entryToUndo(rh::journalHistory()), renames); // not finished: the same entry again

    rh::NullProgress progress;
    const rh::UndoSummary second = rh::undoJournalEntry(renames, false, progress);
    EXPECT_EQ(second.undone, 2);
    EXPECT_EQ(second.alreadyBefore, 1);
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(readFile(m_dir.file(std::string("alt-") + name)), name);
    EXPECT_EQ(rh::entryToUndo(rh::journalHistory()), std::nullopt); // an undo itself is no candidate

    // Undoing the undo renames again, and the renames are the newest operation not undone.
    const rh::UndoSummary redo = rh::undoJournalEntry(second.undoEntry, false, progress);
    EXPECT_EQ(redo.undone, 2) << "the stopped undo's file was put back by the first one";
    const rh::UndoSummary redoFirst = rh::undoJournalEntry(first.undoEntry, false, progress);
    EXPECT_EQ(redoFirst.undone, 1);
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(readFile(m_dir.file(std::string("neu-") + name)), name);
    EXPECT_EQ(rh::entryToUndo(rh::journalHistory()), renames);
}

TEST_F(Journal, NothingIsRecordedWithTheLimitZeroAndOldEntriesGoFirst)
{
    rh::setJournalSizeLimit(0);
    const std::string path = m_dir.write("lied.mp3", "KOPF" + std::string(100, 'x') + "ENDE");
    EXPECT_EQ(replaceParts(path, "K", std::string(100, 'x'), "E", 4, 4), 0u);

    // Each entry holds a 4000-byte head; a limit for about two of them keeps the newest two.
    rh::setJournalSizeLimit(9000);
    std::vector<uint64_t> numbers;
    for (int i = 0; i < 4; ++i) {
        const std::string big = std::string(4000, static_cast<char>('0' + i));
        const std::string file = m_dir.write("gross.mp3", big + "MITTE");
        numbers.push_back(replaceParts(file, "k", "MITTE", "", big.size(), 0));
    }
    rh::setJournalSizeLimit(uint64_t(1) << 30);
    EXPECT_EQ(rh::journalNumbers(), (std::vector<uint64_t> {numbers[2], numbers[3]}));
}

} // namespace
