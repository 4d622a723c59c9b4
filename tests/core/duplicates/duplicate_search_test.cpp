// The duplicate search over real recordings: distinct spoken sentences over different notes, each
// encoded as MP3 (128, 320 kbit/s, VBR), FLAC and Ogg, tagged differently, spread over folders,
// plus exact copies under other names.
#include "core/audio/ReaderPool.h"
#include "core/base/Ports.h"
#include "core/catalogue/ListData.h"
#include "core/duplicates/DuplicateSearch.h"
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

using namespace rh;
using rhtest::runProcess;
using rhtest::TempDir;

namespace {

// Runs an external program and fails the test with the program's error output unless it exits with
// code 0, so a missing or failing encoder shows up before any search starts.
void run(const std::string& program, const std::vector<std::string>& args)
{
    const auto r = runProcess(program, args);
    ASSERT_EQ(r.exitCode, 0) << program << ": " << r.err;
}

// One file made from a recording: `recording` is the 0-based index into kSentences, and `bitRate`
// is the value SetUp writes into the row's m_nBitRate, so the VBR, FLAC and Ogg figures are set by
// hand here rather than measured from the file.
struct Version {
    std::string path;
    int recording = 0;
    std::string what; // "128", "320", "vbr", "flac", "ogg", "copy128", "copyflac"
    int bitRate = 0;
};

// One sentence per recording; makeVersions indexes this by r, and SetUpTestSuite asks for r = 0, 1
// and 2.
const char* const kSentences[] = {
    "Der Hafen liegt still im Nebel des Morgens, und die Schiffe warten auf den Wind.",
    "Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich bis zum Abend.",
    "Am Ende des Tages zählt nur, was man mit eigenen Händen gebaut hat, sagte der alte Mann.",
};

// Makes every version of recording `r` (0-based) below `dir`.
std::vector<Version> makeVersions(const TempDir& dir, int r)
{
    // n is 1-based and names both the WAV file and each recording's own subfolder, so r = 0 writes
    // to "Sammlung/MP3/1" and recordings never share a file name.
    const std::string n = std::to_string(r + 1);
    // The last argument grows with the recording, 220, 440 and 660 for r = 0, 1 and 2, so no two
    // recordings get the same value.
    const std::string wav = rhtest::makeSpokenRecording(dir, "aufnahme" + n + ".wav", kSentences[r], 220 * (r + 1));
    // The encoders and copy_file below write into these folders and do not create them, so they
    // must exist first.
    for (const char* folder : {"Sammlung/MP3", "Sammlung/Verlustfrei", "Alt/Ogg", "Kopien"})
        std::filesystem::create_directories(dir.file(std::string(folder) + "/" + n));
    const auto at = [&](const std::string& folder, const std::string& name) { return dir.file(folder + "/" + n + "/" + name); };
    // The position in this list matters: the encoder calls below write v[0] to v[4] by index, and
    // the two copies are taken from v[0] and v[3]. The folder names say nothing about the format,
    // for example the 320 kbit/s MP3 lies in "Alt/Ogg".
    std::vector<Version> v = {
        {at("Sammlung/MP3", "lied128.mp3"), r, "128", 128},
        {at("Alt/Ogg", "lied320.mp3"), r, "320", 320},
        {at("Sammlung/MP3", "lied-vbr.mp3"), r, "vbr", 190},
        {at("Sammlung/Verlustfrei", "lied.flac"), r, "flac", 300},
        {at("Alt/Ogg", "lied.ogg"), r, "ogg", 160},
        {at("Kopien", "ganz anderer Name.mp3"), r, "copy128", 128},
        {at("Kopien", "kopie.flac"), r, "copyflac", 300},
    };
    // Each encoding gets different tags, or none, so only the sound can bring the versions of one
    // recording together.
    run("/usr/bin/lame", {"--quiet", "-b", "128", "--tt", "Titel " + n, wav, v[0].path});
    run("/usr/bin/lame", {"--quiet", "-b", "320", "--ta", "Jemand", wav, v[1].path});
    run("/usr/bin/lame", {"--quiet", "-V", "2", wav, v[2].path});
    run("/usr/bin/flac", {"-s", "-T", "TITLE=Verlustfrei " + n, "-o", v[3].path, wav});
    run("/usr/bin/oggenc", {"-Q", "-t", "Ogg " + n, "-o", v[4].path, wav});
    // The copies are made after the encoders ran. copy128 is byte-for-byte the 128 kbit/s file,
    // while copyflac is then given other tags by retag.py, yet the SameAudio test still expects it
    // beside the FLAC it came from.
    std::filesystem::copy_file(v[0].path, v[5].path);
    std::filesystem::copy_file(v[3].path, v[6].path);
    run("/usr/bin/python3", {RILLENHOF_SOURCE_DIR "/tests/support/retag.py", v[6].path, "Ganz andere Tags"});
    return v;
}

// The 21 files (three recordings times seven versions) are made once for the whole suite, and each
// test gets fresh rows from SetUp, so a test that edits a row does not affect the others.
class DuplicateSearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // m_byRow keeps pointers into s_versions, so that vector is filled completely here, before
        // any SetUp runs, and is not changed while tests run.
        s_dir = std::make_unique<TempDir>();
        for (int r = 0; r < 3; ++r)
            for (Version& v : makeVersions(*s_dir, r))
                s_versions.push_back(std::move(v));
    }
    static void TearDownTestSuite()
    {
        s_versions.clear();
        s_dir.reset();
    }

    void SetUp() override
    {
        // One row per version, in s_versions order, so row i and version i share the index that
        // also sets the list date below.
        for (size_t i = 0; i < s_versions.size(); ++i) {
            auto row = std::make_unique<CListData>(s_versions[i].path);
            row->setDateitypFromPath();
            row->m_nBitRate = s_versions[i].bitRate;
            // Every row gets the same length, so the length check of the sound search separates
            // none of them.
            row->m_nLaenge = 6;
            // The date grows with the index, and within a recording the copies (positions 5 and 6)
            // come after their originals (0 and 3). For recording 0, for example, the FLAC gets
            // 45003 and its copy 45006.
            row->setDateListe(DateTime(45000.0 + static_cast<double>(i))); // the originals are older than their copies
            m_byRow[row.get()] = &s_versions[i];
            m_rows.push_back(row.get());
            // m_owned keeps the rows alive for the test, and m_rows holds the raw pointers that
            // findDuplicates and the expectations see.
            m_owned.push_back(std::move(row));
        }
    }

    // Runs the real findDuplicates over every row with no progress feedback. The lambda gives the
    // search each row's file name as its path.
    DuplicateResult search(DuplicateKind kind, ReaderPool& pool)
    {
        NullProgress progress;
        DuplicateOptions options;
        options.kind = kind;
        const DuplicateSearchInput input {m_rows, [](const CListData& r) { return std::string(r.dateiname()); }};
        return findDuplicates(input, options, pool, progress);
    }

    // Each group as the set of "recording:what" of its rows.
    std::set<std::set<std::string>> describe(const DuplicateResult& result)
    {
        // Nested sets make the comparison ignore both the order of the groups and the order inside
        // a group. For example, an exact copy pair becomes {"0:128", "0:copy128"}.
        std::set<std::set<std::string>> out;
        for (const auto& g : result.groups) {
            std::set<std::string> members;
            for (const CListData* row : g)
                members.insert(std::to_string(m_byRow.at(row)->recording) + ":" + m_byRow.at(row)->what);
            out.insert(members);
        }
        return out;
    }

    static std::unique_ptr<TempDir> s_dir;
    static std::vector<Version> s_versions;
    std::vector<std::unique_ptr<CListData>> m_owned;
    std::vector<CListData*> m_rows;
    // Maps each row back to the version it was made from, for describe() and the ordering checks.
    std::map<const CListData*, const Version*> m_byRow;
};
std::unique_ptr<TempDir> DuplicateSearchTest::s_dir;
std::vector<Version> DuplicateSearchTest::s_versions;

// Sound-alike search: each recording's seven versions, copies included, must form exactly one
// group, three groups in all.
TEST_F(DuplicateSearchTest, EveryRecordingSoundsAlikeInOneGroupWithTheLosslessFileFirst)
{
    ReaderPool pool;
    const DuplicateResult result = search(DuplicateKind::SameSound, pool);
    // The message after ASSERT is built only when the assertion fails, so front() is called only
    // on a non-empty list.
    ASSERT_TRUE(result.failed.empty()) << result.failed.front().path << ": " << result.failed.front().reason;
    std::set<std::set<std::string>> expected;
    for (int r = 0; r < 3; ++r) {
        std::set<std::string> all;
        for (const char* what : {"128", "320", "vbr", "flac", "ogg", "copy128", "copyflac"})
            all.insert(std::to_string(r) + ":" + what);
        expected.insert(all);
    }
    EXPECT_EQ(describe(result), expected);
    for (const auto& g : result.groups) {
        // The two FLACs come first, and of those the one with the older list date: for recording 0
        // that is the FLAC at 45003, ahead of its copy at 45006. The 320 kbit/s MP3, the highest
        // lossy bit rate, must follow them.
        EXPECT_EQ(m_byRow.at(g.front())->what, "flac"); // lossless, then the older of the two FLACs
        EXPECT_EQ(m_byRow.at(g[2])->what, "320");
    }
}

TEST_F(DuplicateSearchTest, ExactCopiesAreFoundByTheSameAudio)
{
    ReaderPool pool;
    // Same-audio search: only the exact copies meet, giving six groups of two, and the retagged
    // FLAC copy still counts as the same audio.
    const DuplicateResult result = search(DuplicateKind::SameAudio, pool);
    ASSERT_TRUE(result.failed.empty()) << result.failed.front().path << ": " << result.failed.front().reason;
    std::set<std::set<std::string>> expected;
    for (int r = 0; r < 3; ++r) {
        const std::string n = std::to_string(r);
        expected.insert({n + ":128", n + ":copy128"});
        expected.insert({n + ":flac", n + ":copyflac"});
    }
    EXPECT_EQ(describe(result), expected);
    // The original leads each pair because its list date is older than its copy's.
    for (const auto& g : result.groups)
        EXPECT_TRUE(m_byRow.at(g.front())->what == "128" || m_byRow.at(g.front())->what == "flac");
}

// A file changed since the last search is worked out anew, not taken from the cache.
TEST_F(DuplicateSearchTest, AChangedFileIsNotTakenFromTheCache)
{
    ReaderPool pool;
    // Recording 0's exact 128 kbit/s copy is overwritten with recording 1's 128 kbit/s file, so
    // after the change it must group with recording 1.
    const std::string copy = std::find_if(s_versions.begin(), s_versions.end(), [](const Version& v) {
        return v.recording == 0 && v.what == "copy128";
    })->path;
    const std::string other = std::find_if(s_versions.begin(), s_versions.end(), [](const Version& v) {
        return v.recording == 1 && v.what == "128";
    })->path;
    // A backup of the copy's bytes lets each pass, and the tests after this one, start from the
    // original file.
    const std::string original = copy + ".orig";
    std::filesystem::copy_file(copy, original);
    // Each kind runs twice with the same pool. The first run fills its cache, then the file
    // changes under the same path, and the second run must use the new contents rather than the
    // stored result.
    for (DuplicateKind kind : {DuplicateKind::SameAudio, DuplicateKind::SameSound}) {
        search(kind, pool); // fills the caches
        std::filesystem::copy_file(other, copy, std::filesystem::copy_options::overwrite_existing);
        const DuplicateResult result = search(kind, pool);
        bool withOther = false;
        for (const auto& g : result.groups) {
            // Returns whether any row of the current group passes the given test.
            const auto has = [&](auto test) { return std::any_of(g.begin(), g.end(), test); };
            // Only the group that holds the changed file is checked, and it has to contain at
            // least one row of recording 1.
            if (has([&](const CListData* row) { return row->dateiname() == copy; }))
                withOther = has([&](const CListData* row) { return m_byRow.at(row)->recording == 1; });
        }
        EXPECT_TRUE(withOther) << (kind == DuplicateKind::SameAudio ? "same audio" : "same sound");
        // Restored before the next kind, so the SameSound pass also starts from a cache made with
        // the original contents.
        std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove(original);
    // The cache folder is XDG_CACHE_HOME plus "/rillenhof" when that variable holds an absolute
    // path, otherwise $HOME/.cache/rillenhof. An empty or relative value falls back to HOME.
    const std::string cache = std::string(std::getenv("HOME")) + "/.cache/rillenhof";
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const std::string folder = xdg && xdg[0] == '/' ? std::string(xdg) + "/rillenhof" : cache;
    // Each kind of search leaves its own cache file after the runs above.
    EXPECT_TRUE(std::filesystem::exists(folder + "/payload-hashes.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/fingerprints.bin"));
}

// A worker that fails on one file (here: answers nonsense) and a file no decoder can read cost
// only those files.
TEST_F(DuplicateSearchTest, AFailingDecoderLosesOnlyItsFile)
{
    TempDir dir;
    const std::string garbled = dir.file("garbled-lied.mp3");
    std::filesystem::copy_file(s_versions[0].path, garbled);
    // 5000 identical bytes under an .mp3 name, which no decoder can read as audio.
    const std::string noise = dir.write("rauschen.mp3", std::string(5000, '\x55'));
    // These two rows are appended after the fixture rows without a bit rate, length or date, and
    // they are not in m_byRow. That is why the test counts groups instead of calling describe(),
    // which would throw on them.
    for (const std::string& path : {garbled, noise}) {
        auto row = std::make_unique<CListData>(path);
        m_rows.push_back(row.get());
        m_owned.push_back(std::move(row));
    }
    // Two workers and a 10-second timeout. The worker program is swapped for a test script, and
    // the environment variable gives it the path of the real reader found next to this program;
    // setenv's last argument 1 overwrites an earlier value.
    ReaderPool::Options options;
    options.workers = 2;
    options.timeout = std::chrono::milliseconds(10000);
    options.workerProgram = RILLENHOF_SOURCE_DIR "/tests/support/misbehaving_reader.py";
    ::setenv("RILLENHOF_REAL_READER", siblingProgram("rillenhof-reader").c_str(), 1);
    ReaderPool pool(options);
    const DuplicateResult result = search(DuplicateKind::SameSound, pool);
    std::set<std::string> failed;
    for (const DuplicateFailure& f : result.failed) {
        failed.insert(f.path);
        EXPECT_FALSE(f.reason.empty());
    }
    // Exactly the two added files must be reported, each with a non-empty reason.
    EXPECT_EQ(failed, (std::set<std::string> {garbled, noise}));
    // The 21 fixture versions must still form their three groups, so neither failure takes other
    // files with it.
    EXPECT_EQ(result.groups.size(), 3u);
}

} // namespace
