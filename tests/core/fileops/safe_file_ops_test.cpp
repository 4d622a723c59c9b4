// The safe file layer: nothing replaced, nothing half-written under a real name.
#include "core/catalogue/FileErrorText.h"
#include "core/fileops/SafeFileOps.h"
#include "support/SecondFileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace rh;
using rhtest::readFile;
using rhtest::TempDir;

namespace {

// Lists the bare names in a folder, hidden ones included, so a test can prove that no temporary or
// partial file is left; the set makes the comparison independent of order.
std::set<std::string> entriesOf(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Builds a pattern that changes from byte to byte and, through i / 4096, from one 4096-byte block
// to the next. A chunk written at the wrong offset therefore shows up as different bytes. For
// example, byte 1 is 131 and byte 2 is 262 & 0xFF = 6.
std::string bytes(size_t size)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
    return s;
}

// The result of ::stat is not checked, so a missing path yields an all-zero stat; it is only used
// on files the test has just made.
struct stat statOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

// Sets access and modification time to the same value, nanoseconds included, so a copy that keeps
// only whole seconds fails the comparison.
void setTimes(const std::string& path, time_t seconds, long nanoseconds)
{
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Runs `body` in a child process and returns its exit code (or 128 + signal). As root the
// child drops to "nobody" first, so that permissions count.
int inChild(const std::function<int()>& body, bool asNobody)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // setgid must come before setuid, because once the uid is dropped the process may no
        // longer change its group. Exit code 99 marks a child that could not drop its rights.
        if (asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal yields 128 plus the signal number, so tests can expect 128 +
    // SIGKILL.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A folder everyone may enter and write (for the child that runs as nobody).
class OpenFolder {
public:
    // The folder is opened to everyone, or a child running as nobody could not even reach the
    // files inside it.
    OpenFolder() { fs::permissions(m_dir.path(), fs::perms::all); }
    const TempDir& dir() const { return m_dir; }

private:
    TempDir m_dir;
};

class CopyModes : public ::testing::TestWithParam<bool> {
protected:
    // The test parameter chooses whether each copy goes through a named temporary file or an
    // anonymous one.
    CopyOptions options() const
    {
        CopyOptions o;
        o.namedTemporary = GetParam();
        return o;
    }
};

MoveOptions numberedMove()
{
    MoveOptions o;
    o.onClash = OnClash::NextFreeName;
    return o;
}

// Every CopyModes test runs twice, with the suffixes "anonymous" and "named".
INSTANTIATE_TEST_SUITE_P(Temporary, CopyModes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "named" : "anonymous"; });

} // namespace

TEST(RenameNoReplace, RenamesAndRefusesAnExistingTarget)
{
    TempDir dir;
    const std::string a = dir.write("a.mp3", "AAAA");
    const std::string b = dir.write("b.mp3", "BBBB");
    FileError error;
    // A target that exists makes the rename fail with EEXIST, and neither file changes.
    EXPECT_FALSE(renameNoReplace(a, b, &error));
    EXPECT_EQ(error.code, EEXIST);
    EXPECT_EQ(readFile(a), "AAAA");
    EXPECT_EQ(readFile(b), "BBBB");

    EXPECT_TRUE(renameNoReplace(a, dir.file("A.mp3"), &error)); // only the letter case changes
    EXPECT_EQ(entriesOf(dir.str()), (std::set<std::string> {"A.mp3", "b.mp3"}));
    EXPECT_EQ(readFile(dir.file("A.mp3")), "AAAA");

    // A missing source fails with ENOENT and still comes with a readable error text.
    EXPECT_FALSE(renameNoReplace(dir.file("gone.mp3"), dir.file("c.mp3"), &error));
    EXPECT_EQ(error.code, ENOENT);
    EXPECT_FALSE(error.text.empty());
}

TEST_P(CopyModes, CopyKeepsDataModeAndTimes)
{
    TempDir dir;
    const std::string content = bytes(3 * 1024 * 1024 + 17); // more than one chunk
    const std::string source = dir.write("src/a.mp3", content);
    fs::create_directory(dir.file("dst"));
    ::chmod(source.c_str(), 0640);
    // A restrictive mode and a time with nanoseconds must both survive the copy.
    setTimes(source, 1000000000, 123456789);

    const FileOpResult r = copyToNewFile(source, dir.file("dst/a.mp3"), options());
    ASSERT_TRUE(r.ok) << r.error.text;
    EXPECT_TRUE(r.copied);
    EXPECT_FALSE(r.nameChanged);
    EXPECT_EQ(r.path, dir.file("dst/a.mp3"));
    EXPECT_TRUE(readFile(r.path) == content);
    const struct stat st = statOf(r.path);
    // Only the permission bits are compared; the file type bits are masked off.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(entriesOf(dir.file("dst")), std::set<std::string> {"a.mp3"}); // no temporary file left
}

TEST_P(CopyModes, ExistingTargetStaysUnchanged)
{
    TempDir dir;
    const std::string source = dir.write("a.mp3", "new data");
    const std::string target = dir.write("dst/a.mp3", "old data");
    // a_1 is already taken, so the next free name must skip it and land on a_2.
    dir.write("dst/a_1.mp3", "older data");

    FileOpResult r = copyToNewFile(source, target, options());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.copied);
    EXPECT_EQ(r.error.code, EEXIST);
    EXPECT_EQ(readFile(target), "old data");

    CopyOptions numbered = options();
    numbered.onClash = OnClash::NextFreeName;
    r = copyToNewFile(source, target, numbered);
    ASSERT_TRUE(r.ok) << r.error.text;
    EXPECT_TRUE(r.nameChanged);
    EXPECT_EQ(r.path, dir.file("dst/a_2.mp3"));
    EXPECT_EQ(readFile(r.path), "new data");
    EXPECT_EQ(readFile(target), "old data");
    EXPECT_EQ(readFile(dir.file("dst/a_1.mp3")), "older data");
    EXPECT_EQ(entriesOf(dir.file("dst")), (std::set<std::string> {"a.mp3", "a_1.mp3", "a_2.mp3"}));
}

TEST_P(CopyModes, SourceThatShrinksWhileCopiedLeavesNoFile)
{
    TempDir dir;
    const std::string source = dir.write("a.mp3", bytes(3 * 1024 * 1024));
    fs::create_directory(dir.file("dst"));
    CopyOptions o = options();
    o.onChunk = [&](uint64_t) { ::truncate(source.c_str(), 1024 * 1024); }; // as if the disk failed under it
    const FileOpResult r = copyToNewFile(source, dir.file("dst/a.mp3"), o);
    EXPECT_FALSE(r.ok);
    // A source that ends before its size at the start is reported as EIO, and the partial copy is
    // removed.
    EXPECT_EQ(r.error.code, EIO);
    EXPECT_TRUE(entriesOf(dir.file("dst")).empty());
}

TEST_P(CopyModes, UnreadableSourceOrReadOnlyFolderLeavesNoFile)
{
    const OpenFolder open;
    const TempDir& dir = open.dir();
    const std::string readable = dir.write("a.mp3", "data");
    const std::string unreadable = dir.write("b.mp3", "data");
    ::chmod(readable.c_str(), 0644);
    ::chmod(unreadable.c_str(), 0000);
    fs::create_directory(dir.file("rw"));
    fs::create_directory(dir.file("ro"));
    ::chmod(dir.file("rw").c_str(), 0777);
    ::chmod(dir.file("ro").c_str(), 0555);
    const CopyOptions o = options();

    // Both copies run as nobody, because root could read and write regardless of the modes. Each
    // child returns its error code as its exit status.
    const int unreadableCode = inChild([&] { return copyToNewFile(unreadable, dir.file("rw/b.mp3"), o).error.code; }, true);
    const int readOnlyCode = inChild([&] { return copyToNewFile(readable, dir.file("ro/a.mp3"), o).error.code; }, true);
    EXPECT_EQ(unreadableCode, EACCES);
    EXPECT_EQ(readOnlyCode, EACCES);
    EXPECT_TRUE(entriesOf(dir.file("rw")).empty());
    EXPECT_TRUE(entriesOf(dir.file("ro")).empty());
}

TEST_P(CopyModes, KilledCopyLeavesNothingUnderTheRealName)
{
    TempDir dir;
    const std::string source = dir.write("a.mp3", bytes(4 * 1024 * 1024));
    fs::create_directory(dir.file("dst"));
    CopyOptions o = options();
    // Killing the process inside the chunk callback stops the copy midway, after some data has
    // been written.
    o.onChunk = [](uint64_t) { ::raise(SIGKILL); };
    EXPECT_EQ(inChild([&] { return copyToNewFile(source, dir.file("dst/a.mp3"), o).ok ? 0 : 1; }, false), 128 + SIGKILL);
    EXPECT_FALSE(fs::exists(dir.file("dst/a.mp3")));
    // An anonymous temporary file dies with the process; a named one stays hidden, until the
    // next run that writes into the folder, whatever its age. One that a live writer holds stays.
    const std::set<std::string> left = entriesOf(dir.file("dst"));
    EXPECT_EQ(left.size(), GetParam() ? 1u : 0u);
    for (const std::string& name : left)
        EXPECT_TRUE(name.starts_with(".rillenhof-") && name.ends_with(".tmp")) << name;
    // This temporary name is held under an exclusive flock and so stands for a live writer's file.
    // The next copy into the folder must keep it, yet clear the one the killed copy left.
    const std::string held = dir.write("dst/.rillenhof-0123456789ab.tmp", "in use");
    const int lock = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    EXPECT_EQ(inChild([&] { return copyToNewFile(source, dir.file("dst/b.mp3"), options()).ok ? 0 : 1; }, false), 0);
    ::close(lock);
    EXPECT_EQ(entriesOf(dir.file("dst")), (std::set<std::string> {".rillenhof-0123456789ab.tmp", "b.mp3"}));
}

TEST_P(CopyModes, BatchNamesNothingBeforeItsGroupIsSynced)
{
    TempDir dir;
    const std::string a = dir.write("a.mp3", "aaa");
    const std::string b = dir.write("b.mp3", "bbb");
    fs::create_directory(dir.file("dst"));
    CopyOptions o = options();
    o.onClash = OnClash::NextFreeName;
    std::vector<FileOpResult> results;
    {
        // add only queues the copy. Until finish, no target name appears and no callback runs.
        CopyBatch batch(o);
        const auto keep = [&results](const FileOpResult& r) { results.push_back(r); };
        batch.add(a, dir.file("dst/x.mp3"), keep);
        // A missing source gets its own failed result and does not stop the other copies.
        batch.add(dir.file("missing.mp3"), dir.file("dst/y.mp3"), keep);
        // This has the same target as the first copy. Because the first copy claims x.mp3 ahead of
        // it, this one is numbered x_1.
        batch.add(b, dir.file("dst/x.mp3"), keep);
        EXPECT_TRUE(results.empty());
        EXPECT_FALSE(fs::exists(dir.file("dst/x.mp3")));
        batch.finish();
    }
    // There is one result for each add, in the order they were added.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(results[0].path, dir.file("dst/x.mp3"));
    EXPECT_EQ(results[1].error.code, ENOENT);
    EXPECT_TRUE(results[2].nameChanged);
    EXPECT_EQ(results[2].path, dir.file("dst/x_1.mp3"));
    EXPECT_EQ(readFile(dir.file("dst/x.mp3")), "aaa");
    EXPECT_EQ(readFile(dir.file("dst/x_1.mp3")), "bbb");
    EXPECT_EQ(entriesOf(dir.file("dst")), (std::set<std::string> {"x.mp3", "x_1.mp3"}));
}

TEST(CopyBatch, KilledBeforeFinishLeavesNoNamedCopy)
{
    TempDir dir;
    const std::string a = dir.write("a.mp3", "aaa");
    fs::create_directory(dir.file("dst"));
    const int code = inChild(
        [&] {
            // A batch that is never finished may have copied data, but none of it may appear under
            // a target name.
            CopyBatch batch;
            batch.add(a, dir.file("dst/a.mp3"), {});
            ::raise(SIGKILL);
            return 0;
        },
        false);
    EXPECT_EQ(code, 128 + SIGKILL);
    EXPECT_TRUE(entriesOf(dir.file("dst")).empty());
}

// Opening a FIFO for reading waits for a writer: the copy and the move must refuse it at once
// (the child ends after ten seconds should it wait).
TEST(SafeFileOps, AFifoSourceIsRefusedAtOnce)
{
    TempDir dir;
    const std::string fifo = dir.file("fifo.mp3");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(dir.file("dst"));
    // Each call runs in a child with a ten-second alarm. If the child waits on the FIFO, SIGALRM
    // ends it and the exit code is nonzero, so a hang becomes a failure instead of a stuck test.
    const auto bounded = [](const std::function<int()>& body) {
        return inChild([&] {
            ::alarm(10);
            return body();
        }, false);
    };
    EXPECT_EQ(bounded([&] { return copyToNewFile(fifo, dir.file("dst/a.mp3")).error.code == kErrorNotRegularFile ? 0 : 1; }), 0);
    EXPECT_EQ(bounded([&] { return moveFile(fifo, dir.file("dst/b.mp3")).error.code == kErrorNotRegularFile ? 0 : 1; }), 0);
    EXPECT_TRUE(entriesOf(dir.file("dst")).empty());
    // The FIFO itself is neither removed nor replaced.
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(CopyToNewFile, RefusesAFolderAsSource)
{
    TempDir dir;
    fs::create_directory(dir.file("folder.mp3"));
    const FileOpResult r = copyToNewFile(dir.file("folder.mp3"), dir.file("x.mp3"));
    // A folder given as the source is refused with EISDIR before any target is created.
    EXPECT_EQ(r.error.code, EISDIR);
    EXPECT_FALSE(fs::exists(dir.file("x.mp3")));
}

TEST(MoveFile, SameFileSystemRenamesAndRemovesTheEmptiedFolder)
{
    TempDir dir;
    const std::string source = dir.write("src/sub/a.mp3", "data");
    dir.write("dst/a.mp3", "other");
    FileOpResult r = moveFile(source, dir.file("dst/a.mp3"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.code, EEXIST);
    // The clash is refused before anything moves, so the source keeps its data.
    EXPECT_EQ(readFile(source), "data");

    r = moveFile(source, dir.file("dst/a.mp3"), numberedMove());
    ASSERT_TRUE(r.ok) << r.error.text;
    EXPECT_EQ(r.path, dir.file("dst/a_1.mp3"));
    EXPECT_EQ(readFile(r.path), "data");
    EXPECT_EQ(readFile(dir.file("dst/a.mp3")), "other");
    // Only the folder the file left is removed. src stays although it is now empty too.
    EXPECT_FALSE(fs::exists(dir.file("src/sub")));
    EXPECT_TRUE(fs::exists(dir.file("src")));
}

// tmpfs against the folder of the test program (the build folder).
TEST(MoveFile, AcrossFileSystemsCopiesComparesAndDeletes)
{
    const rhtest::SecondFileSystem two;
    if (!two.available())
        GTEST_SKIP() << "no second file system (tmpfs /dev/shm) beside the test program";
    const fs::path& shm = two.remote();
    const std::string local = two.local().string();
    const std::string content = bytes(2 * 1024 * 1024 + 5);

    fs::create_directories(shm / "album");
    const std::string source = (shm / "album/a.mp3").string();
    std::FILE* f = std::fopen(source.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    // A whole-second time that the copy onto the other file system must keep.
    setTimes(source, 1200000000, 0);
    const std::string existing = local + "/a.mp3";
    f = std::fopen(existing.c_str(), "wb");
    std::fputs("keep me", f);
    std::fclose(f);

    FileOpResult r = moveFile(source, existing);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.code, EEXIST);
    EXPECT_TRUE(readFile(source) == content);
    EXPECT_EQ(readFile(existing), "keep me");

    r = moveFile(source, existing, numberedMove());
    ASSERT_TRUE(r.ok) << r.error.text;
    EXPECT_EQ(r.path, local + "/a_1.mp3");
    EXPECT_TRUE(readFile(r.path) == content);
    EXPECT_EQ(statOf(r.path).st_mtim.tv_sec, 1200000000);
    EXPECT_EQ(readFile(existing), "keep me");
    EXPECT_FALSE(fs::exists(source));
    // Unlike the same-file-system case, the emptied album folder is removed as well.
    EXPECT_FALSE(fs::exists(shm / "album")); // the emptied source folder goes too

    // A source that cannot be deleted: the copy stays, and so does the source.
    fs::create_directories(shm / "locked");
    const std::string lockedSource = (shm / "locked/b.mp3").string();
    f = std::fopen(lockedSource.c_str(), "wb");
    std::fputs("locked", f);
    std::fclose(f);
    ::chmod(lockedSource.c_str(), 0644);
    if (::geteuid() == 0) // the mover's own file: its owner can be kept
        ASSERT_EQ(::chown(lockedSource.c_str(), 65534, 65534), 0);
    ::chmod(shm.c_str(), 0777);
    ::chmod((shm / "locked").c_str(), 0555);
    ::chmod(local.c_str(), 0777);
    // As nobody, the child cannot unlink the source from the read-only folder. The move therefore
    // copies and then fails to delete. The child returns the error code only when the result
    // reports the copy as made.
    const int code = inChild(
        [&] {
            const FileOpResult m = moveFile(lockedSource, local + "/b.mp3");
            return !m.ok && m.copied ? m.error.code : 0;
        },
        true);
    // The failed delete is reported as EACCES, and both the source and the copy remain.
    EXPECT_EQ(code, EACCES);
    EXPECT_EQ(readFile(lockedSource), "locked");
    EXPECT_EQ(readFile(local + "/b.mp3"), "locked");
}

// A file changed while it was copied to another file system: its source name no longer
// stands for what was copied, so both stay and the move is reported as failed. A change in
// bytes already copied fails the comparison instead: then the copy goes and the source stays.
TEST(MoveFile, AcrossFileSystemsKeepsTheSourceWhenItChangesMeanwhile)
{
    const rhtest::SecondFileSystem two;
    if (!two.available())
        GTEST_SKIP() << "no second file system (tmpfs /dev/shm) beside the test program";
    const std::string content = bytes(3 * 1024 * 1024);
    const auto overwrite = [](const std::string& p, long at) {
        std::FILE* f = std::fopen(p.c_str(), "r+b");
        std::fseek(f, at, SEEK_SET);
        std::fputc('X', f);
        std::fclose(f);
    };
    std::string endChanged = content;
    endChanged.back() = 'X';
    std::string startChanged = content;
    startChanged.front() = 'X';
    struct Case {
        const char* name;
        std::function<void(const std::string& source)> change;
        std::string expected; // the source afterwards
        int code;
        std::string copy; // the copy, or empty when none stays
    };
    const std::vector<Case> cases {
        {"appended", [](const std::string& p) { std::FILE* f = std::fopen(p.c_str(), "ab"); std::fputs("mehr", f); std::fclose(f); },
         content + "mehr", kErrorChangedMeanwhile, content},
        {"saved anew by rename",
         [](const std::string& p) {
             // The new version is written beside the source and renamed over it, so the source
             // name now stands for a different file from the one being copied.
             const std::string next = p + ".neu";
             std::FILE* f = std::fopen(next.c_str(), "wb");
             std::fputs("neue Fassung", f);
             std::fclose(f);
             ::rename(next.c_str(), p.c_str());
         },
         "neue Fassung", kErrorChangedMeanwhile, content},
        {"rewritten ahead of the copy", [&](const std::string& p) { overwrite(p, static_cast<long>(content.size()) - 1); },
         endChanged, kErrorChangedMeanwhile, endChanged},
        {"rewritten where already copied", [&](const std::string& p) { overwrite(p, 0); }, startChanged, EIO, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = (two.remote() / (std::string(c.name) + ".mp3")).string();
        std::FILE* f = std::fopen(source.c_str(), "wb");
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        const std::string target = (two.local() / (std::string(c.name) + ".mp3")).string();
        MoveOptions options;
        bool changed = false;
        // std::exchange lets the change run once, at the first chunk only.
        options.onChunk = [&](uint64_t) {
            if (!std::exchange(changed, true))
                c.change(source);
        };
        const FileOpResult r = moveFile(source, target, options);
        EXPECT_FALSE(r.ok);
        // copied is true exactly for the cases that expect a copy to stay.
        EXPECT_EQ(r.copied, !c.copy.empty());
        EXPECT_EQ(r.error.code, c.code);
        EXPECT_FALSE(r.error.text.empty());
        EXPECT_TRUE(readFile(source) == c.expected);
        if (c.copy.empty()) {
            EXPECT_FALSE(fs::exists(target));
        } else {
            EXPECT_TRUE(readFile(target) == c.copy);
        }
    }
}
