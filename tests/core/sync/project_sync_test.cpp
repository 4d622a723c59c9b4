// "Abgleichen" on records: what is left alone, read again, followed, appended and marked.
#include "core/catalogue/ProjektData.h"
#include "core/sync/CatalogueFields.h"
#include "core/sync/ProjectSync.h"
#include "core/sync/SyncFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utime.h>

namespace {

namespace fs = std::filesystem;
using synctest::FakeIdentity;
using synctest::FakeReader;

class ProjectSyncTest : public ::testing::Test {
protected:
    // A file whose content is its title, with a time of its own (seconds after an epoch).
    std::string put(const std::string& name, const std::string& title, int time)
    {
        const std::string path = dir.write(name, title);
        const time_t when = 1600000000 + time;
        const struct utimbuf times {when, when};
        ::utime(path.c_str(), &times);
        return path;
    }
    // A row as a scan made it, long after the file was written; with its own fields.
    CListData& row(const std::string& storedPath, int sortNr)
    {
        auto r = synctest::readAsTitle(storedPath.find('\\') != std::string::npos ? nativeOf(storedPath) : storedPath);
        r->setDateiname(storedPath);
        r->setUser1("eigen");
        r->setBewertung("5");
        r->m_nSortNr = sortNr;
        r->m_dtListe = rh::DateTime::fromTimeT(1700000000);
        owned.push_back(std::move(r));
        records.push_back(owned.back().get());
        return *owned.back();
    }
    std::string nativeOf(const std::string& stored) const
    {
        std::string p = stored;
        std::replace(p.begin(), p.end(), '\\', '/');
        return dir.str() + p.substr(std::string("X:").size());
    }
    rh::SyncPlan plan()
    {
        return rh::planSync(records, params, {{dir.file("musik")}, {}}, identity);
    }
    rh::SyncOutcome apply(const rh::SyncPlan& p, bool removeMissing = false, std::function<bool()> stop = {})
    {
        return rh::applySync(p, records, reader.fn(), removeMissing, stop);
    }

    rhtest::TempDir dir;
    std::vector<std::unique_ptr<CListData>> owned;
    std::vector<CListData*> records;
    CProjektData params;
    FakeIdentity identity;
    FakeReader reader;
};

TEST_F(ProjectSyncTest, UnchangedFilesAreNotReadAndChangedOnesKeepTheCatalogueFields)
{
    CListData& same = row(put("musik/a.mp3", "A", 1), 1);
    CListData& changed = row(put("musik/b.mp3", "B", 2), 2);
    const CListData before = same;
    put("musik/b.mp3", "B neu", 50);

    const rh::SyncPlan p = plan();
    EXPECT_EQ(p.rows, (std::vector {rh::SyncState::Unchanged, rh::SyncState::Changed}));
    const rh::SyncOutcome out = apply(p);
    EXPECT_EQ(reader.reads, 1u);
    EXPECT_EQ(same, before);
    ASSERT_EQ(out.changed, std::vector<CListData*> {&changed});
    EXPECT_EQ(changed.titel(), "B neu");
    EXPECT_EQ(changed.user1(), "eigen");
    EXPECT_EQ(changed.bewertung(), "5");
    EXPECT_EQ(changed.m_nSortNr, 2);
    EXPECT_EQ(changed.dateiname(), dir.file("musik/b.mp3"));
    EXPECT_TRUE(identity.hashed.empty());
}

// A row read in the same second its file was written cannot tell a later change in that
// second by size and time: it is read again, and stays as it is when the file still reads so.
TEST_F(ProjectSyncTest, ARowReadInTheSecondItsFileWasWrittenIsCheckedByReading)
{
    CListData& r = row(put("musik/a.mp3", "A", 1), 1);
    r.m_dtListe = r.m_dtDatei; // read within that second
    const CListData before = r;
    const rh::SyncOutcome same = apply(plan());
    EXPECT_EQ(reader.reads, 1u);
    EXPECT_EQ(same.unchanged, 1u);
    EXPECT_TRUE(same.changed.empty());
    EXPECT_EQ(r, before);

    put("musik/a.mp3", "Z", 1); // same size, same second
    const rh::SyncOutcome changed = apply(plan());
    EXPECT_EQ(changed.changed.size(), 1u);
    EXPECT_EQ(r.titel(), "Z");
}

TEST_F(ProjectSyncTest, GoneRowsFollowTheirFileOrAreMarked)
{
    CListData& moved = row(put("musik/a.mp3", "A", 1), 1);
    CListData& gone = row(put("musik/b.mp3", "Bee", 2), 2);
    fs::create_directories(dir.file("musik/woanders"));
    fs::rename(dir.file("musik/a.mp3"), dir.file("musik/woanders/x.mp3"));
    fs::remove(dir.file("musik/b.mp3"));
    put("musik/neu.mp3", "Neu!", 3);
    const CListData before = moved;

    const rh::SyncPlan p = plan();
    EXPECT_EQ(p.rows, (std::vector {rh::SyncState::Moved, rh::SyncState::Missing}));
    const rh::SyncOutcome out = apply(p);
    EXPECT_EQ(moved.dateiname(), dir.file("musik/woanders/x.mp3"));
    CListData expected = before;
    expected.setDateiname(moved.dateiname());
    expected.m_dtListe = moved.m_dtListe;
    EXPECT_EQ(moved, expected); // only the path and the list date changed
    EXPECT_TRUE(gone.isMarked());
    EXPECT_FALSE(moved.isMarked());
    ASSERT_EQ(out.added.size(), 1u);
    EXPECT_EQ(out.added.front()->titel(), "Neu!");
    EXPECT_EQ(reader.reads, 1u); // the moved file was not read
}

TEST_F(ProjectSyncTest, MissingRowsAreHandedBackForRemovalWhenAsked)
{
    CListData& gone = row(put("musik/b.mp3", "B", 2), 2);
    fs::remove(dir.file("musik/b.mp3"));
    const rh::SyncOutcome out = apply(plan(), true);
    EXPECT_EQ(out.missing, std::vector<CListData*> {&gone});
    EXPECT_FALSE(gone.isMarked());
}

// Stored the Windows way under a substituted prefix: the row names the file it resolves to.
TEST_F(ProjectSyncTest, DirectorySubstitutionApplies)
{
    put("musik/a.mp3", "A", 1);
    params.add("X:", dir.str(), true);
    CListData& r = row("X:\\musik\\a.mp3", 1);
    const rh::SyncPlan p = plan();
    EXPECT_EQ(p.rows, std::vector {rh::SyncState::Unchanged});
    EXPECT_TRUE(p.newFiles.empty());
    apply(p);
    EXPECT_EQ(r.dateiname(), "X:\\musik\\a.mp3");
}

TEST_F(ProjectSyncTest, RowsOutsideTheFoldersOrTypesAreNotLookedAt)
{
    row(put("anderswo/a.mp3", "A", 1), 1);
    row(put("musik/b.wav", "B", 2), 2);
    fs::remove(dir.file("anderswo/a.mp3"));
    rh::SyncRequest request {{dir.file("musik")}, {}};
    request.types.wav = false;
    const rh::SyncPlan p = rh::planSync(records, params, request, identity);
    EXPECT_EQ(p.rows, (std::vector {rh::SyncState::Outside, rh::SyncState::Outside}));
    EXPECT_TRUE(p.newFiles.empty());
}

TEST_F(ProjectSyncTest, AFileNamedByTwoRowsIsReportedAndNotTouched)
{
    const std::string path = put("musik/a.mp3", "A", 1);
    row(path, 1);
    CListData& twin = row(path, 2);
    put("musik/a.mp3", "AA", 9);
    const CListData before = twin;
    const rh::SyncPlan p = plan();
    EXPECT_EQ(p.rows, (std::vector {rh::SyncState::Changed, rh::SyncState::Doubled}));
    EXPECT_EQ(p.doubledPaths, std::vector {path});
    apply(p);
    EXPECT_EQ(twin, before);
}

TEST_F(ProjectSyncTest, StopWhileReadingKeepsWhatWasRead)
{
    row(put("musik/a.mp3", "A", 1), 1);
    for (int i = 0; i < 5; ++i)
        put("musik/n" + std::to_string(i) + ".mp3", "N" + std::to_string(i), 10 + i);
    const rh::SyncPlan p = plan();
    const rh::SyncOutcome out = apply(p, false, [this] { return reader.reads >= 2; });
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(out.added.size(), 2u);
    EXPECT_TRUE(out.unreadable.empty()); // files left unread are not unreadable
}

TEST_F(ProjectSyncTest, UnreadableFilesAreListedAndTheirRowsStay)
{
    CListData& r = row(put("musik/a.mp3", "A", 1), 1);
    put("musik/a.mp3", "kaputt", 5);
    put("musik/neu.mp3", "kaputt", 6);
    const CListData before = r;
    const rh::SyncOutcome out = apply(plan());
    EXPECT_EQ(out.unreadable.size(), 2u);
    EXPECT_TRUE(out.added.empty());
    EXPECT_EQ(r, before); // read again next time
}

} // namespace
