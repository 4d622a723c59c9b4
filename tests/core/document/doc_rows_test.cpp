/*
 * Tests the document's row operations. They cover removing duplicate paths, showing only the
 * selected rows and bringing the rest back, carrying the selection through a sort, removing rows
 * with an optional file deletion, testing whether files exist, refreshing rows from their files,
 * and selecting rows by tag flags or by a list of paths. Each test builds records with the
 * fixture's add, sets the fake list's selection, calls one document operation and checks the
 * displayed titles, the selection, the record count and the modified flag. Tests that need real
 * files write them under the gtest temp directory and delete them at the end.
 */
#include "doc_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using Titles = std::vector<std::string>;

// Adds no members; doc, list, dialogs, messages, errors, files, add, rowTitles and selectedTitles
// all come from the fixture.
class DocRowsTest : public ::testing::Test, public rhtest::DocFixture {};

TEST_F(DocRowsTest, DuplicatesKeepTheLowestRow)
{
    add("C:\\Musik\\song.mp3", "first");
    add("C:\\other.mp3", "other");
    // With a drive letter, slash and backslash compare alike, so first, second and third all name
    // one file.
    add("C:/Musik/song.mp3", "second");
    add("c:\\MUSIK\\Song.MP3", "another file"); // case is not folded
    add("C:\\Musik\\song.mp3", "third");
    doc.removeDuplicates();
    // Of the three equal paths only the last, third, stays; it keeps its place after other and
    // another file.
    EXPECT_EQ(rowTitles(), (Titles {"other", "another file", "third"}));
    EXPECT_EQ(doc.recordCount(), 3);
    EXPECT_EQ(list.rowCount, 3);
    // Removing rows counts as a change to the project.
    EXPECT_TRUE(doc.isModified());
}

TEST_F(DocRowsTest, DuplicatesCompareSubstitutedPathsOfDisplayedRowsOnly)
{
    // Records under D:\Alt are compared as if they lay under /musik, so old and new name the same
    // file.
    doc.parameters().add("D:\\Alt", "/musik", true);
    add("D:\\Alt\\a.mp3", "old");
    add("/musik/a.mp3", "new");
    CListData* hidden = add("/musik/a.mp3", "hidden");
    doc.setDisplayed(hidden, false);
    doc.removeDuplicates();
    EXPECT_EQ(rowTitles(), (Titles {"new"}));
    // old goes as a duplicate of new; hidden stays in the project because it is not displayed,
    // leaving two records.
    EXPECT_EQ(doc.recordCount(), 2); // the hidden record is not compared
}

TEST_F(DocRowsTest, ShowOnlyMarkedThenShowAllAppendsTheHiddenRecords)
{
    for (const char* t : {"a", "b", "c", "d", "e"})
        add(t);
    // Rows 1 and 3 are b and d.
    list.selected = {1, 3};
    doc.showOnlyMarkedRows();
    EXPECT_EQ(rowTitles(), (Titles {"b", "d"}));
    // The selected rows now fill rows 0 and 1, so the selection is renumbered to match.
    EXPECT_EQ(list.selected, (std::set<int> {0, 1}));
    EXPECT_EQ(doc.recordCount(), 5);
    doc.showAllRows();
    // The hidden records a, c and e come after the shown ones, in the order they were added.
    EXPECT_EQ(rowTitles(), (Titles {"b", "d", "a", "c", "e"}));
    EXPECT_EQ(list.rowCount, 5);
}

TEST_F(DocRowsTest, RowsAppendedAfterASortClearItsArrowButASubsetKeepsIt)
{
    for (const char* t : {"d", "b", "a", "c"})
        add(t);
    COMPAREPARAMETER p;
    p.addKey(COL_TITEL, 1);
    doc.sort(p);
    // After the sort the rows are a, b, c, d, so rows 0 and 2 are a and c.
    list.selected = {0, 2}; // a, c: still in title order on their own
    doc.showOnlyMarkedRows();
    EXPECT_EQ(doc.lastSort().m_nKeyCount, 1);

    // Clearing the hints first means the count below covers showAllRows alone.
    list.hints.clear();
    // Appending d and b breaks the title order, so the last sort is dropped and one HINT_SORT is
    // sent.
    doc.showAllRows(); // d and b come after c, in the project's order
    EXPECT_EQ(rowTitles(), (Titles {"a", "c", "d", "b"}));
    EXPECT_EQ(doc.lastSort().m_nKeyCount, 0);
    EXPECT_EQ(std::count(list.hints.begin(), list.hints.end(), rh::HINT_SORT), 1);

    // All four rows are shown after this sort, so the next showAllRows has nothing to append.
    doc.sort(p);
    list.hints.clear();
    doc.showAllRows(); // nothing to append: the order stands
    EXPECT_EQ(doc.lastSort().m_nKeyCount, 1);
    EXPECT_EQ(std::count(list.hints.begin(), list.hints.end(), rh::HINT_SORT), 0);
}

TEST_F(DocRowsTest, SelectionAndFocusFollowTheRecordsThroughASort)
{
    for (const char* t : {"d", "b", "a", "c"})
        add(t);
    list.selected = {0, 1}; // d, b
    // The focus is on b.
    list.focus = 1;
    COMPAREPARAMETER p;
    p.addKey(COL_TITEL, 1);
    doc.sort(p);
    // d and b end up at rows 3 and 1, and the selection and focus move with them.
    EXPECT_EQ(rowTitles(), (Titles {"a", "b", "c", "d"}));
    EXPECT_EQ(selectedTitles(), (Titles {"b", "d"}));
    EXPECT_EQ(doc.displayedAt(list.focus)->titel(), "b");
    // No record keeps a mark once the sort is done.
    for (const CListData* r : doc.displayedRows())
        EXPECT_FALSE(r->isMarked());
}

TEST_F(DocRowsTest, RemovingRowsAsksFirstAndDeletesFilesOnlyWhenAsked)
{
    const auto dir = std::filesystem::path(::testing::TempDir()) / "doc_remove";
    std::filesystem::create_directories(dir / "keep");
    const std::string file = (dir / "keep" / "a.mp3").string();
    std::ofstream(file) << "x";
    std::ofstream((dir / "keep" / "other").string()) << "x"; // the folder stays

    add(file, "a");
    add("b");
    // With no selection, removeMarkedRows asks nothing and removes nothing.
    doc.removeMarkedRows(); // nothing selected: no question
    EXPECT_TRUE(dialogs.deleteAsked.empty());

    list.selected = {0};
    dialogs.deleteAnswer = {false, true, false};
    doc.removeMarkedRows();
    // One question was asked, with the value 1.
    EXPECT_EQ(dialogs.deleteAsked, (std::vector<int> {1}));
    EXPECT_EQ(doc.recordCount(), 2);
    // With this answer, both records and the modified flag stay as they were.
    EXPECT_FALSE(doc.isModified());

    dialogs.deleteAnswer = {true, true, false}; // yes, delete the file directly
    doc.removeMarkedRows();
    EXPECT_EQ(rowTitles(), (Titles {"b"}));
    EXPECT_EQ(doc.recordCount(), 1);
    // The file is deleted, while the sibling file written above keeps the folder on disk.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(doc.isModified());
    // Deletes the whole test folder.
    std::filesystem::remove_all(dir);
}

TEST_F(DocRowsTest, RemovingRowsWithoutFileDeletionKeepsTheFiles)
{
    const auto file = std::filesystem::path(::testing::TempDir()) / "doc_keep.mp3";
    std::ofstream(file.string()) << "x";
    add(file.string());
    list.selected = {0};
    // With this answer the record is removed but the file stays on disk.
    dialogs.deleteAnswer = {true, false, true};
    doc.removeMarkedRows();
    EXPECT_EQ(doc.recordCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

TEST_F(DocRowsTest, ExistenceTestAsksAndMarksMissingFiles)
{
    const auto file = std::filesystem::path(::testing::TempDir()) / "doc_exists.mp3";
    std::ofstream(file.string()) << "x";
    add(file.string(), "there");
    list.selected = {0};
    // Only the selected row is tested; its file exists, so the user gets an information message.
    doc.testExistence();
    ASSERT_EQ(messages.kinds.size(), 1u);
    EXPECT_EQ(messages.kinds[0], rh::MessageKind::Information); // 333, selection unchanged
    EXPECT_EQ(list.selected, (std::set<int> {0}));

    add("/nowhere/gone.mp3", "gone");
    // The temp directory exists but is not a regular file, so it counts as missing, like the path
    // under /nowhere.
    add(::testing::TempDir(), "a folder is no file");
    doc.testExistence();
    ASSERT_EQ(messages.kinds.size(), 2u);
    EXPECT_EQ(messages.kinds[1], rh::MessageKind::YesNo);
    // The question names the number of missing rows, two here.
    EXPECT_NE(messages.texts[1].find('2'), std::string::npos);
    // The missing rows replace the old selection, and the row whose file exists drops out of it.
    EXPECT_EQ(selectedTitles(), (Titles {"gone", "a folder is no file"}));
    std::filesystem::remove(file);
}

TEST_F(DocRowsTest, RefreshTakesTheFileOverAndListsUnreadableFiles)
{
    // X:\Alt is read as /neu, so the first row's file is /neu/a.mp3.
    doc.parameters().add("X:\\Alt", "/neu", true);
    CListData* r = add("X:\\Alt\\a.mp3", "stale");
    // A sort number set on the record must survive the refresh.
    r->m_nSortNr = 7;
    // The catalogue's own fields, which the file does not hold, are kept.
    r->setText(ListText::Suchbegriff, "Sommer");
    r->setText(ListText::Bewertung, "5");
    r->setText(ListText::Tempo, "schnell");
    r->setText(ListText::Albumzusatz, "CD 2");
    r->setText(ListText::CoInterpret, "Gast");
    r->setText(ListText::User2, "Tanz");
    // broken.mp3 gets no title in the fake files and is expected to be reported in errors.paths.
    add("/neu/broken.mp3", "broken");
    files.titles["/neu/a.mp3"] = "fresh";
    list.selected = {0, 1};
    doc.refreshMarkedRows();
    EXPECT_EQ(r->titel(), "fresh");
    EXPECT_EQ(r->dateiname(), "/neu/a.mp3"); // the substituted path is kept, in its native form
    EXPECT_EQ(r->m_nSortNr, 7);
    for (const auto& [field, value] : std::vector<std::pair<ListText, std::string>> {
             {ListText::Suchbegriff, "Sommer"}, {ListText::Bewertung, "5"}, {ListText::Tempo, "schnell"},
             {ListText::Albumzusatz, "CD 2"}, {ListText::CoInterpret, "Gast"}, {ListText::User2, "Tanz"}})
        EXPECT_EQ(r->text(field), value) << static_cast<int>(field);
    EXPECT_TRUE(doc.isModified());
    // The row that could not be read is reported by path; the readable one is not.
    EXPECT_EQ(errors.paths, (std::vector<std::string> {"/neu/broken.mp3"}));
}

TEST_F(DocRowsTest, MarksRowsWithLyricsOrPicturesOfExistingFiles)
{
    const auto dir = std::filesystem::path(::testing::TempDir());
    const std::string lyrics = (dir / "doc_lyrics.mp3").string();
    const std::string picture = (dir / "doc_picture.mp3").string();
    std::ofstream(lyrics) << "x";
    std::ofstream(picture) << "x";
    add(lyrics, "lyrics");
    add(picture, "picture");
    add("/missing.mp3", "missing");
    // Each pair gives the fake tag flags for a path: lyrics on the first file, a picture on the
    // second.
    files.tags[lyrics] = {true, false};
    files.tags[picture] = {false, true};
    // This path has both flags, but its file does not exist, so it is never selected.
    files.tags["/missing.mp3"] = {true, true};
    // This old selection is replaced by each mark call.
    list.selected = {2};
    doc.markRowsWithLyrics();
    EXPECT_EQ(selectedTitles(), (Titles {"lyrics"}));
    doc.markRowsWithPictures();
    EXPECT_EQ(selectedTitles(), (Titles {"picture"}));
    std::filesystem::remove(lyrics);
    std::filesystem::remove(picture);
}

TEST_F(DocRowsTest, MarksRowsByPathListByteForByte)
{
    // Paths under X:\Alt are compared as /neu paths.
    doc.parameters().add("X:\\Alt", "/neu", true);
    add("C:\\Musik\\A.mp3", "a");
    add("C:\\Musik\\a.mp3", "a klein");
    add("/m/AC\\DC.mp3", "acdc");
    add("/m/AC/DC.mp3", "ac dc");
    add("X:\\Alt\\Song.mp3", "song");
    add("/neu/song.mp3", "song klein");
    list.selected = {1};
    // C:/Musik/A.mp3 matches only the capital A row, the backslash path matches only its own row,
    // and /neu/Song.mp3 matches the substituted X:\Alt\Song.mp3 but not /neu/song.mp3, so three
    // rows are selected and the old selection is dropped.
    EXPECT_EQ(doc.markRowsWithPaths({"C:/Musik/A.mp3", "/m/AC\\DC.mp3", "/neu/Song.mp3"}), 3);
    EXPECT_EQ(selectedTitles(), (Titles {"a", "acdc", "song"}));
}

} // namespace
