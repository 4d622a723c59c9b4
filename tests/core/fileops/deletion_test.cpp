/*
 * Tests file deletion against a home folder made inside a temporary directory. ScopedEnv points
 * HOME there and removes XDG_DATA_HOME. The fixture moves the working directory into the temporary
 * tree and restores it afterwards. The tests check where trashed files and their .trashinfo
 * records land, that an emptied parent folder goes, and that a failure keeps the file and reports
 * through a FileError or a message port. pathKind is checked for files, folders, dangling links
 * and missing paths.
 */
#include "core/base/Ports.h"
#include "core/fileops/FileDeletion.h"
#include "core/fileops/PathKind.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace rh;

namespace {

// Keeps each message's kind and text in order and always answers Ok, so a test can count the
// messages and read their text.
class RecordingMessages final : public MessagePort {
public:
    Button message(MessageKind kind, const std::string& text) override
    {
        kinds.push_back(kind);
        texts.push_back(text);
        return Button::Ok;
    }
    std::vector<MessageKind> kinds;
    std::vector<std::string> texts;
};

// Sets an environment variable (or removes it for nullopt) for the life of the object.
class ScopedEnv {
public:
    // The old value is saved before the change, so the destructor can restore it. A variable that
    // was unset is unset again afterwards.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object. The tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// A fresh home without ~/.local/share, as on a new root account, with the working
// directory inside the temporary folder (where a broken trash would drop the file).
class FreshHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only home and cwd are made. ~/.local/share is missing, so the code under test must
        // create the trash itself.
        fs::create_directories(m_dir.path() / "home");
        fs::create_directories(m_dir.path() / "cwd");
        // TearDown returns to this folder, so later tests do not run inside a removed directory.
        m_oldCwd = fs::current_path();
        fs::current_path(m_dir.path() / "cwd");
    }
    void TearDown() override { fs::current_path(m_oldCwd); }

    fs::path home() const { return m_dir.path() / "home"; }
    fs::path trashFiles() const { return home() / ".local/share/Trash/files"; }
    std::string write(const std::string& name, const std::string& content = "audio") const
    {
        return m_dir.write(name, content);
    }
    fs::path cwd() const { return m_dir.path() / "cwd"; }

    rhtest::TempDir m_dir;
    // Members are built in declaration order, so m_dir exists before its path is read here. The
    // variables are restored when the fixture is destroyed, after TearDown.
    ScopedEnv m_home {"HOME", (m_dir.path() / "home").string()};
    // With XDG_DATA_HOME removed, the trash location follows HOME.
    ScopedEnv m_dataHome {"XDG_DATA_HOME", std::nullopt};
    fs::path m_oldCwd;
};

} // namespace

// Deleting the only file in musik/album removes that folder but keeps musik. The trash folders are
// created along with the file and its .trashinfo.
TEST_F(FreshHome, DeletingToTheTrashCreatesTheTrashAndRemovesTheEmptiedFolder)
{
    const std::string song = write("musik/album/song.mp3");
    FileError error;
    ASSERT_TRUE(deleteFileAndDirectory(song, DeleteMode::ToTrash, &error)) << error.text;

    EXPECT_FALSE(fs::exists(song));
    EXPECT_FALSE(fs::exists(m_dir.path() / "musik/album"));
    EXPECT_TRUE(fs::exists(m_dir.path() / "musik"));
    EXPECT_TRUE(fs::exists(trashFiles() / "song.mp3"));
    EXPECT_TRUE(fs::exists(home() / ".local/share/Trash/info/song.mp3.trashinfo"));
    EXPECT_TRUE(fs::is_empty(cwd())) << "the file went into the working directory";
    EXPECT_EQ(error.code, 0);
}

TEST_F(FreshHome, AFolderThatIsNotEmptyStaysWithoutError)
{
    const std::string song = write("musik/song.mp3");
    const std::string other = write("musik/other.mp3");
    // Both modes run on a folder of two files. Each deletion succeeds with no error code and no
    // message. ToTrash moves song to the trash, while Direct removes other outright.
    for (DeleteMode mode : {DeleteMode::ToTrash, DeleteMode::Direct}) {
        const std::string path = mode == DeleteMode::ToTrash ? song : other;
        RecordingMessages messages;
        FileError error;
        EXPECT_TRUE(deleteFileAndDirectory(path, mode, &error, &messages));
        EXPECT_EQ(error.code, 0) << error.text;
        EXPECT_TRUE(messages.texts.empty());
        EXPECT_FALSE(fs::exists(path));
    }
    // The second deletion emptied the folder.
    EXPECT_FALSE(fs::exists(m_dir.path() / "musik"));
    EXPECT_TRUE(fs::exists(trashFiles() / "song.mp3"));
    EXPECT_FALSE(fs::exists(trashFiles() / "other.mp3"));
}

// A missing file counts as success, and its empty folder "leer" is still removed. A path under a
// folder that does not exist is also a success. No message is shown in either case.
TEST_F(FreshHome, NoFileIsSuccessAndAnEmptyFolderGoes)
{
    fs::create_directories(m_dir.path() / "leer");
    RecordingMessages messages;
    EXPECT_TRUE(deleteFileAndDirectory((m_dir.path() / "leer/gone.mp3").string(), DeleteMode::Direct, nullptr,
                                       &messages));
    EXPECT_FALSE(fs::exists(m_dir.path() / "leer"));
    EXPECT_TRUE(deleteFileAndDirectory((m_dir.path() / "nowhere/gone.mp3").string(), DeleteMode::Direct, nullptr,
                                       &messages));
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(FreshHome, AFailedTrashKeepsTheFileAndReportsWhy)
{
    // A data folder below a regular file can never be made.
    const std::string blocker = write("blocker");
    // Pointing the data folder below a regular file makes it impossible to create.
    ScopedEnv dataHome("XDG_DATA_HOME", blocker + "/share");
    const std::string song = write("musik/song.mp3");

    FileError error;
    // With an error out, the reason goes into error. The file stays, and nothing lands in the
    // working directory.
    EXPECT_FALSE(deleteFileAndDirectory(song, DeleteMode::ToTrash, &error));
    EXPECT_NE(error.code, 0);
    EXPECT_FALSE(error.text.empty());
    EXPECT_TRUE(fs::exists(song));
    EXPECT_TRUE(fs::is_empty(cwd()));

    // Without an error out the user is told through the message port.
    RecordingMessages messages;
    // Without an error out, exactly one Error message must name the path.
    EXPECT_FALSE(deleteFileAndDirectory(song, DeleteMode::ToTrash, nullptr, &messages));
    ASSERT_EQ(messages.kinds.size(), 1u);
    EXPECT_EQ(messages.kinds[0], MessageKind::Error);
    EXPECT_NE(messages.texts[0].find(song), std::string::npos);
    EXPECT_TRUE(fs::exists(song));
}

// The two names differ only in bytes that a lossy decoding would merge. The trash must move the
// Latin-1 file by its raw bytes and leave the other file alone. Path must hold the canonical
// folder followed by the name, with 0xFC written as %FC.
TEST_F(FreshHome, TheTrashTakesTheFileByTheBytesOfItsName)
{
    // A Latin-1 name beside the name a lossy decoding would make of it (U+FFFD in UTF-8).
    const std::string latin1 = write("musik/M\xFCsik.mp3", "latin1");
    const std::string replaced = write("musik/M\xEF\xBF\xBDsik.mp3", "ersetzt");
    FileError error;
    ASSERT_TRUE(deleteFileAndDirectory(latin1, DeleteMode::ToTrash, &error)) << error.text;

    EXPECT_FALSE(fs::exists(latin1));
    EXPECT_EQ(rhtest::readFile(replaced), "ersetzt");
    const fs::path trash = home() / ".local/share/Trash";
    EXPECT_EQ(rhtest::readFile((trash / "files/M\xFCsik.mp3").string()), "latin1");
    const std::string info = rhtest::readFile((trash / "info/M\xFCsik.mp3.trashinfo").string());
    const std::string folder = fs::canonical(m_dir.path() / "musik").string();
    // The info file must be exactly the header, a Path line and a DeletionDate in
    // YYYY-MM-DDThh:mm:ss form, each ended by LF.
    const std::regex layout("\\[Trash Info\\]\nPath=(.*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(info, match, layout)) << info;
    EXPECT_EQ(match[1].str(), folder + "/M%FCsik.mp3");

    // The same name again gets a name of its own in the trash; the first stays.
    const std::string again = write("musik/M\xFCsik.mp3", "zweite");
    // A second file of the same name is stored with ".2" before its extension. Its info file still
    // records the original path.
    ASSERT_TRUE(deleteFileAndDirectory(again, DeleteMode::ToTrash, &error)) << error.text;
    EXPECT_EQ(rhtest::readFile((trash / "files/M\xFCsik.mp3").string()), "latin1");
    EXPECT_EQ(rhtest::readFile((trash / "files/M\xFCsik.2.mp3").string()), "zweite");
    EXPECT_NE(rhtest::readFile((trash / "info/M\xFCsik.2.mp3.trashinfo").string()).find("Path=" + folder + "/M%FCsik.mp3\n"),
              std::string::npos);
    EXPECT_EQ(rhtest::readFile(replaced), "ersetzt");
}

// On another file system, the file goes to .Trash-<uid> at the top of that file system, and Path
// is relative to that top. The test is skipped when /dev/shm is missing, shares the temporary
// folder's device, or no folder can be made there.
TEST_F(FreshHome, AFileOnAnotherFileSystemGoesToTheTrashAtItsTop)
{
    // /dev/shm is a file system of its own on most machines; the home trash cannot take its files.
    struct stat shm {}, tmp {};
    char pattern[] = "/dev/shm/rillenhof-trash-XXXXXX";
    if (::stat("/dev/shm", &shm) != 0 || ::stat(m_dir.str().c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev ||
        !::mkdtemp(pattern))
        GTEST_SKIP() << "no second writable file system";
    const fs::path folder = pattern;
    const fs::path topTrash = fs::path("/dev/shm") / (".Trash-" + std::to_string(::getuid()));
    // Decides the cleanup: a top trash that existed before the test is left in place.
    const bool trashExisted = fs::exists(topTrash);
    // A backslash, a space and Latin-1 bytes, so Path must show %5C, %20 and %E9.
    const std::string name = "AC\\DC \xE9t\xE9.mp3";
    { std::ofstream(folder / name) << "oben"; }

    FileError error;
    EXPECT_TRUE(deleteFileAndDirectory((folder / name).string(), DeleteMode::ToTrash, &error)) << error.text;
    EXPECT_FALSE(fs::exists(folder / name));
    EXPECT_EQ(rhtest::readFile((topTrash / "files" / name).string()), "oben");
    const std::string info = rhtest::readFile((topTrash / "info" / (name + ".trashinfo")).string());
    // Relative to the top of that file system.
    EXPECT_NE(info.find("\nPath=" + folder.filename().string() + "/AC%5CDC%20%E9t%E9.mp3\n"), std::string::npos) << info;
    EXPECT_FALSE(fs::exists(home() / ".local/share/Trash/files" / name));

    // Cleanup ignores errors, since a test failure may have left any part of it missing.
    std::error_code ignored;
    fs::remove(topTrash / "files" / name, ignored);
    fs::remove(topTrash / "info" / (name + ".trashinfo"), ignored);
    fs::remove_all(folder, ignored);
    if (!trashExisted) {
        fs::remove(topTrash / "files", ignored);
        fs::remove(topTrash / "info", ignored);
        fs::remove(topTrash, ignored);
    }
}

// A trailing slash on a folder still gives a folder, but on a file it gives nothing. A dangling
// link is a file, because the entry itself exists. The empty path gives nothing.
TEST(PathKind, FilesFoldersRootsAndNothing)
{
    rhtest::TempDir dir;
    const std::string file = dir.write("a.mp3", "x");
    // A link to a name that is never created.
    ASSERT_EQ(::symlink(dir.file("gone").c_str(), dir.file("dangling").c_str()), 0);
    EXPECT_EQ(pathKind(file), PATH_FILE);
    EXPECT_EQ(pathKind(dir.str()), PATH_DIRECTORY);
    EXPECT_EQ(pathKind(dir.str() + "/"), PATH_DIRECTORY);
    EXPECT_EQ(pathKind("/"), PATH_DIRECTORY);
    EXPECT_EQ(pathKind(dir.file("dangling")), PATH_FILE); // an entry that can still be deleted
    EXPECT_EQ(pathKind(dir.file("missing")), PATH_NOTHING);
    EXPECT_EQ(pathKind(file + "/"), PATH_NOTHING);
    EXPECT_EQ(pathKind(""), PATH_NOTHING);
}
