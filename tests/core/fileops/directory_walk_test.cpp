/*
 * Checks walkDirectory and searchDirectory against real folders built under temporary directories.
 * walkDirectory calls back once per file with the file's folder as a prefix, and stops when the
 * callback returns false. searchDirectory collects the paths whose extension is in a semicolon
 * list, and it asks an optional ProgressPort and an optional progress callback whether to go on.
 * bigTree builds one 10,000-file tree on first use and keeps it, so both search tests share it and
 * must only read it. extensionListed is checked case by case on its own.
 */
#include "core/base/Ports.h"
#include "core/fileops/DirectorySearch.h"
#include "core/fileops/DirectoryWalk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace rh;

namespace {

// Asks to cancel from the n-th cancel test on.
class CancelAfter final : public ProgressPort {
public:
    // n is the number of the query that first answers yes; with n = 300, queries 1 to 299 return
    // false and the 300th returns true.
    explicit CancelAfter(int n) : m_n(n) {}
    void start(int, int) override {}
    void position(int) override {}
    void end() override {}
    // The increment comes before the compare, so tests ends equal to the number of queries made;
    // the search test expects exactly n, so no query may follow the first true.
    bool cancelRequested() override { return ++tests >= m_n; }
    void clearCancel() override {}
    int tests = 0;

private:
    int m_n;
};

// Makes any missing parent folders first, then writes one byte, so every file made here has size
// 1, which the depth-first test checks.
void touch(const fs::path& p)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p).put('x');
}

// 10,000 files in 100 folders of two levels; every fourth file is a WAV, every fourth an MP3,
// the rest other types.
struct BigTree {
    // folder / 10 puts ten b-folders under each of ten a-folders, so folder 37 lands in a3/b37.
    // file % 4 picks the extension, which gives 25 of each kind per folder and 2,500 of each kind
    // in all.
    BigTree()
    {
        const char* const ext[] = {".wav", ".MP3", ".txt", ".mp3x"};
        for (int folder = 0; folder < 100; ++folder)
            for (int file = 0; file < 100; ++file)
                touch(dir.path() / ("a" + std::to_string(folder / 10)) / ("b" + std::to_string(folder))
                      / ("f" + std::to_string(file) + ext[file % 4]));
    }
    // Members are built before the constructor body runs, so the folder exists when touch fills
    // it.
    rhtest::TempDir dir;
};

const BigTree& bigTree()
{
    // A function-local static is built on the first call and kept until the process ends, so the
    // 10,000 files are written only once.
    static const BigTree tree;
    return tree;
}

} // namespace

TEST(DirectoryWalk, DepthFirstWithSizesAndTimes)
{
    rhtest::TempDir dir;
    touch(dir.path() / "top.mp3");
    touch(dir.path() / "sub/one.wav");
    touch(dir.path() / "sub/deeper/two.wav");
    touch(dir.path() / "sub2/three.wav");
    std::vector<std::string> files;
    // path must equal folder + name, so the folder string comes with its trailing separator.
    EXPECT_TRUE(walkDirectory(dir.str(), true, [&](const DirectoryEntry& e, const std::string& folder) {
        EXPECT_EQ(e.path, folder + e.name);
        EXPECT_EQ(e.size, 1u);
        EXPECT_GT(e.modified, 0);
        // Cuts off the root and its separator, which turns the path into a relative one such as
        // sub/one.wav.
        files.push_back(e.path.substr(dir.str().size() + 1));
        return true;
    }));
    // Compared as sets, so this check does not depend on the order of siblings.
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()),
              (std::set<std::string> {"top.mp3", "sub/one.wav", "sub/deeper/two.wav", "sub2/three.wav"}));
    // Depth first: a folder's files, its subfolders' included, come as one block.
    const auto inSub = [](const std::string& f) { return f.starts_with("sub/"); };
    const auto block = std::find_if(files.begin(), files.end(), inSub);
    const auto afterBlock = std::find_if_not(block, files.end(), inSub);
    // Exactly two files lie under sub/ (one.wav and deeper/two.wav), so a run of length 2 means
    // they came together.
    EXPECT_EQ(afterBlock - block, 2);
    EXPECT_EQ(std::count_if(afterBlock, files.end(), inSub), 0);

    files.clear();
    // A trailing slash on the root with recursion off: only top.mp3 may come back, and no file
    // from the subfolders.
    walkDirectory(dir.str() + "/", false, [&](const DirectoryEntry& e, const std::string&) {
        files.push_back(e.name);
        return true;
    });
    EXPECT_EQ(files, std::vector<std::string> {"top.mp3"});
}

TEST(DirectoryWalk, StopsWhenAskedAndSurvivesLinkLoops)
{
    rhtest::TempDir dir;
    touch(dir.path() / "a/x.wav");
    // Points a/up back at the root, which makes a loop that the walk must not follow.
    ASSERT_EQ(::symlink(dir.str().c_str(), (dir.path() / "a/up").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir.path() / "a/pipe.wav").c_str(), 0600), 0);
    int calls = 0;
    EXPECT_TRUE(walkDirectory(dir.str(), true, [&](const DirectoryEntry&, const std::string&) { return ++calls > 0; }));
    EXPECT_EQ(calls, 1); // x.wav once: neither the loop nor the pipe

    for (int i = 0; i < 5; ++i)
        touch(dir.path() / ("f" + std::to_string(i)));
    calls = 0;
    // ++calls < 3 answers true, true, then false, so the walk stops at the third file and returns
    // false.
    EXPECT_FALSE(walkDirectory(dir.str(), true, [&](const DirectoryEntry&, const std::string&) { return ++calls < 3; }));
    EXPECT_EQ(calls, 3);
    // A missing root is not an error: the walk returns true.
    EXPECT_TRUE(walkDirectory(dir.file("missing"), true, [](const DirectoryEntry&, const std::string&) { return true; }));
}

TEST(DirectorySearch, TenThousandFilesByExtensionList)
{
    const BigTree& tree = bigTree();
    int walked = 0;
    walkDirectory(tree.dir.str(), true, [&](const DirectoryEntry&, const std::string&) { return ++walked > 0; });
    EXPECT_EQ(walked, 10000);

    std::vector<std::string> found;
    // Matching ignores case, so .wav and .MP3 both count but .mp3x does not: 2,500 + 2,500 =
    // 5,000. The two nulls are the ProgressPort and the progress callback.
    EXPECT_TRUE(searchDirectory(tree.dir.str(), {".WAV;.MP3;", true, nullptr, nullptr}, found));
    EXPECT_EQ(found.size(), 5000u);
    EXPECT_EQ(std::count_if(found.begin(), found.end(), [](auto& p) { return p.ends_with(".wav"); }), 2500);

    found.clear();
    // An empty list takes every file.
    EXPECT_TRUE(searchDirectory(tree.dir.str(), {"", true, nullptr, nullptr}, found));
    EXPECT_EQ(found.size(), 10000u);

    found.clear();
    // Without recursion only the root is read, and it holds nothing but the a-folders.
    EXPECT_TRUE(searchDirectory(tree.dir.str(), {".WAV;", false, nullptr, nullptr}, found));
    EXPECT_TRUE(found.empty()); // only folders at the top
}

TEST(DirectorySearch, EscAndTheProgressAnswerEndTheSearch)
{
    const BigTree& tree = bigTree();
    CancelAfter esc(300);
    std::vector<std::string> found;
    // A cancel makes the search return false after some files but before 300; each one of those
    // has to be a match.
    EXPECT_FALSE(searchDirectory(tree.dir.str(), {".WAV;.MP3;", true, &esc, nullptr}, found));
    EXPECT_EQ(esc.tests, 300);
    EXPECT_GT(found.size(), 0u);
    EXPECT_LT(found.size(), 300u);

    // The progress is told each folder before its files and each file found; 1 ends it.
    std::vector<std::string> told;
    found.clear();
    DirectorySearch s {".WAV;", true, nullptr, [&](const std::string& path) {
                           told.push_back(path);
                           // Answers true only for a .wav path that comes after more than ten
                           // reports, so the search ends at the first .wav after the eleventh
                           // report.
                           return path.ends_with(".wav") && told.size() > 10;
                       }};
    EXPECT_FALSE(searchDirectory(tree.dir.str(), s, found));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(told.front(), tree.dir.str() + "/");
    // The path that ended the search is also the last entry in found.
    EXPECT_EQ(told.back(), found.back());
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](auto& p) { return p.ends_with("/"); }));
}

TEST(DirectorySearch, ExtensionListTakesWholeEntries)
{
    const struct {
        const char* name;
        const char* list;
        bool listed;
    } cases[] = {
        {"a.mp3", ".WAV;.MP3;", true},     {"a.Mp3", ".MP3;", true},    {"a.p3", ".WAV;.MP3;", false},
        {"a.mp3x", ".MP3;", false},        {"a.mid", ".MIDI;", false},  {"a.mid", ".MIDI;.MID;", true},
        {"mp3", ".MP3;", false},           {"a.", ".MP3;", false},      {"a.mp3", ".WAV;.MP3", true},
        {"a.txt", "", true},               {"a.wav.txt", ".WAV;", false},
    };
    // An entry must match the whole extension after the last dot: .MIDI does not take .mid, and
    // .MP3 does not take .mp3x. A last entry without a semicolon still counts. A name with no dot,
    // or nothing after its dot, matches nothing. An empty list takes every name.
    for (const auto& c : cases)
        EXPECT_EQ(extensionListed(c.name, c.list), c.listed) << c.name << " in " << c.list;
}
