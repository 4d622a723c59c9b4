// "Projekt abgleichen" on the open project: the rows it touched become the selection, new
// rows are displayed, missing rows are removed only on request.
#include "doc_fakes.h"

#include "core/catalogue/SettingsFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utime.h>

namespace {

namespace fs = std::filesystem;

class DocSync : public ::testing::Test {
protected:
    // Writes the file and sets both its access and modification time to when, so the sync sees a
    // known file date.
    std::string put(const std::string& name, const std::string& bytes, time_t when)
    {
        const std::string path = dir.write(name, bytes);
        const struct utimbuf times {when, when};
        ::utime(path.c_str(), &times);
        return path;
    }
    // A row that records its file as it is now, read long after the file was written.
    CListData* rowFor(const std::string& path, const std::string& title)
    {
        CListData* r = fx.add(path, title);
        struct stat st {};
        ::stat(path.c_str(), &st);
        // Size and file date are copied from the file, so the row matches the file until the file
        // is rewritten.
        r->m_nDateigroesse = static_cast<int32_t>(st.st_size);
        r->m_dtDatei = rh::DateTime::fromTimeT(st.st_mtime);
        r->m_dtListe = rh::DateTime::fromTimeT(st.st_mtime + 1000);
        r->setUser2("eigen");
        return r;
    }
    rh::SyncSummary sync(bool removeMissing = false)
    {
        rh::CRillenhofDoc::SyncChoice choice;
        choice.markTouchedRows = true;
        choice.removeMissing = removeMissing;
        // Syncs the folder m and selects the rows the sync touched.
        return fx.doc.syncProject({{dir.file("m")}, {}}, choice);
    }

    rhtest::TempDir dir;
    rhtest::DocFixture fx;
};

TEST_F(DocSync, TheTouchedRowsBecomeTheSelection)
{
    rowFor(put("m/a.mp3", "aaaa", 1600000001), "A");
    CListData* b = rowFor(put("m/b.mp3", "bbbb", 1600000002), "B");
    CListData* c = rowFor(put("m/c.mp3", "ccccc", 1600000003), "C");
    rowFor(put("m/d.mp3", "dddddd", 1600000004), "D");
    // b gets new bytes and a new date, c is moved into sub, d is deleted and n is new; a stays as
    // it was.
    put("m/b.mp3", "bbbbbbb", 1600000099);
    fx.files.titles[dir.file("m/b.mp3")] = "B neu";
    fs::create_directories(dir.file("m/sub"));
    fs::rename(dir.file("m/c.mp3"), dir.file("m/sub/c2.mp3"));
    fs::remove(dir.file("m/d.mp3"));
    put("m/n.mp3", "n", 1600000005);
    fx.files.titles[dir.file("m/n.mp3")] = "N";
    fx.list.selected = {0}; // an old selection goes

    const rh::SyncSummary s = sync();
    EXPECT_EQ(rh::syncCountsText(s), "1 neu, 1 geändert, 1 verschoben, 1 fehlend, 1 unverändert");
    // The new row N is appended, and D stays listed because missing rows are removed only on
    // request.
    EXPECT_EQ(fx.rowTitles(), (std::vector<std::string> {"A", "B neu", "C", "D", "N"}));
    auto selected = fx.selectedTitles();
    std::sort(selected.begin(), selected.end());
    // Changed, moved, missing and new rows are selected; the unchanged A and the old selection are
    // not.
    EXPECT_EQ(selected, (std::vector<std::string> {"B neu", "C", "D", "N"}));
    EXPECT_EQ(b->user2(), "eigen");
    // The moved row now points to the file's new place.
    EXPECT_EQ(c->dateiname(), dir.file("m/sub/c2.mp3"));
    EXPECT_TRUE(fx.doc.isModified());
    // Only the new file and the changed one were read; the unchanged and the moved one were not.
    EXPECT_EQ(fx.files.nativePaths, (std::vector<std::string> {dir.file("m/b.mp3"), dir.file("m/n.mp3")}));
}

TEST_F(DocSync, MissingRowsGoOnlyWhenAskedAndATrialRunChangesNothing)
{
    rowFor(put("m/a.mp3", "aaaa", 1600000001), "A");
    rowFor(put("m/d.mp3", "dddddd", 1600000004), "D");
    fs::remove(dir.file("m/d.mp3"));

    rh::CRillenhofDoc::SyncChoice trial;
    trial.trialRun = true;
    trial.removeMissing = true;
    // The trial run still counts the deleted d as missing.
    EXPECT_EQ(fx.doc.syncProject({{dir.file("m")}, {}}, trial).missing, 1u);
    EXPECT_EQ(fx.doc.recordCount(), 2);
    EXPECT_FALSE(fx.doc.isModified());
    // The trial run leaves D unmarked.
    EXPECT_FALSE(fx.doc.recordAt(1)->isMarked());

    const rh::SyncSummary s = sync(true);
    // This time the missing row is removed.
    EXPECT_EQ(s.removed, 1u);
    EXPECT_EQ(fx.rowTitles(), std::vector<std::string> {"A"});
    EXPECT_EQ(fx.doc.recordCount(), 1);
}

} // namespace
