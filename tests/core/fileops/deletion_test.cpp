#include "core/base/Ports.h"
#include "core/fileops/FileDeletion.h"
#include "core/fileops/PathKind.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace rh;

namespace {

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
    const char* m_name;
    std::optional<std::string> m_old;
};

// A fresh home without ~/.local/share, as on a new root account, with the working
// directory inside the temporary folder (where a broken trash would drop the file).
class FreshHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_dir.path() / "home");
        fs::create_directories(m_dir.path() / "cwd");
        m_oldCwd = fs::current_path();
        fs::current_path(m_dir.path() / "cwd");
    }
    void TearDown() override { fs::current_path(m_oldCwd); }

    fs::path home() const { return m_dir.path() / "home"; }
    fs::path trashFiles() const { return home() / ".local/share/Trash/files"; }
    std::string write(const std::string& name) const { return m_dir.write(name, "audio"); }
    fs::path cwd() const { return m_dir.path() / "cwd"; }

    rhtest::TempDir m_dir;
    ScopedEnv m_home {"HOME", (m_dir.path() / "home").string()};
    ScopedEnv m_dataHome {"XDG_DATA_HOME", std::nullopt};
    fs::path m_oldCwd;
};

} // namespace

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
    ScopedEnv dataHome("XDG_DATA_HOME", blocker + "/share");
    const std::string song = write("musik/song.mp3");

    FileError error;
    EXPECT_FALSE(deleteFileAndDirectory(song, DeleteMode::ToTrash, &error));
    EXPECT_NE(error.code, 0);
    EXPECT_FALSE(error.text.empty());
    EXPECT_TRUE(fs::exists(song));
    EXPECT_TRUE(fs::is_empty(cwd()));

    // Without an error out the user is told through the message port.
    RecordingMessages messages;
    EXPECT_FALSE(deleteFileAndDirectory(song, DeleteMode::ToTrash, nullptr, &messages));
    ASSERT_EQ(messages.kinds.size(), 1u);
    EXPECT_EQ(messages.kinds[0], MessageKind::Error);
    EXPECT_NE(messages.texts[0].find(song), std::string::npos);
    EXPECT_TRUE(fs::exists(song));
}

TEST(PathKind, FilesFoldersRootsAndNothing)
{
    rhtest::TempDir dir;
    const std::string file = dir.write("a.mp3", "x");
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
