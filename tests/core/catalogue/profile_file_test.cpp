// The profile functions on a real file: defaults, the first write, atomic rewrites, edits
// made behind the program's back, and files that cannot be written.
#include "core/base/Guid.h"
#include "core/catalogue/Profile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using rh::Profile;
using rhtest::readFile;

namespace {

class ProfileFile : public ::testing::Test {
protected:
    rhtest::TempDir dir;
    // The folder "Rillenhof" does not exist at first, so tests that write must also create it.
    std::string path = dir.file("Rillenhof/Rillenhof.ini");
};

} // namespace

TEST_F(ProfileFile, MissingFileGivesDefaultsAndFirstWriteMakesFolderAndFile)
{
    Profile p(path);
    EXPECT_EQ(p.getInt("Rillenhof", "Version", 0), 0);
    EXPECT_EQ(p.getString("Sort", "SortNr1", "-1"), "-1");
    // Reading only returns defaults and creates nothing on disk.
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_TRUE(p.writeInt("Rillenhof", "Version", 2));
    EXPECT_EQ(readFile(path), "[Rillenhof]\nVersion=2\n");
}

TEST_F(ProfileFile, IntegersAreReadAsLeadingDigits)
{
    dir.write("Rillenhof/Rillenhof.ini", "[S]\na=42abc\nb= -1\nc=abc\nd=\ne=+7\n");
    Profile p(path);
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"a", 42}, {"b", -1}, {"c", 0}, {"d", 99}, {"e", 7}, {"missing", 99}};
    for (const auto& c : cases)
        EXPECT_EQ(p.getInt("S", c.key, 99), c.expected) << c.key;
}

TEST_F(ProfileFile, DeletesKeysAndSections)
{
    dir.write("Rillenhof/Rillenhof.ini", "[Rillenhof]\nCOL_ORDER=1\nVersion=1\n[CB_Genre]\n{A}=Rock\n");
    Profile p(path);
    // Section and key names match without regard to case, and deleting a key that is not there
    // still succeeds.
    EXPECT_TRUE(p.deleteKey("Rillenhof", "col_order"));
    EXPECT_TRUE(p.deleteSection("cb_genre"));
    EXPECT_TRUE(p.deleteKey("Gibts", "nicht"));
    EXPECT_EQ(readFile(path), "[Rillenhof]\nVersion=1\n");
}

TEST_F(ProfileFile, ChoiceEntriesGetGuidKeysAndReadBackWhole)
{
    Profile p(path);
    const std::string k1 = p.addChoiceEntry("CB_Genre", "Rock");
    // The text with a semicolon has to read back as one value, not split in two.
    const std::string k2 = p.addChoiceEntry("CB_Genre", "Rock;Pop");
    EXPECT_TRUE(rh::isGuidText(k1));
    EXPECT_TRUE(rh::isGuidText(k2));
    EXPECT_NE(k1, k2);

    // A fresh Profile reads what was saved, and the keys come back in the order they were added.
    const auto lists = Profile(path).readSection("CB_Genre");
    EXPECT_EQ(lists.keys, (std::vector<std::string>{k1, k2}));
    EXPECT_EQ(lists.values, (std::vector<std::string>{"Rock", "Rock;Pop"}));
}

TEST_F(ProfileFile, ReplaceSectionWritesOnce)
{
    dir.write("Rillenhof/Rillenhof.ini", "[CB_Tempo]\n{A}=alt\n[Debug]\nDebug=0\n");
    Profile p(path);
    EXPECT_TRUE(p.replaceSection("CB_Tempo", {{"{B}", "schnell"}, {"{C}", "langsam"}}));
    // The old section is removed and the new one is appended at the end, after an empty line,
    // while the other sections keep their place.
    EXPECT_EQ(readFile(path), "[Debug]\nDebug=0\n\n[CB_Tempo]\n{B}=schnell\n{C}=langsam\n");
}

TEST_F(ProfileFile, ReadsAgainWhenTheFileChangedOnDisk)
{
    dir.write("Rillenhof/Rillenhof.ini", "[Debug]\nDebug=0\n");
    Profile p(path);
    EXPECT_EQ(p.getInt("Debug", "Debug", 0), 0);

    // The user edits the file in a text editor while the program runs.
    dir.write("Rillenhof/Rillenhof.ini", "[Debug]\nDebug=1\n[Kopieren]\nZielVerz=/x\n");
    // The change on disk is noticed without a new Profile, so the next read sees the editor's
    // value.
    EXPECT_EQ(p.getInt("Debug", "Debug", 0), 1);

    // A write keeps the edit that was made outside.
    EXPECT_TRUE(p.writeInt("Kopieren", "Struktur", 1));
    // The write rereads the file first, so the edit made outside stays and the new key is added to
    // it.
    EXPECT_EQ(readFile(path), "[Debug]\nDebug=1\n[Kopieren]\nZielVerz=/x\nStruktur=1\n");

    std::filesystem::remove(path);
    // Once the file is gone, the old values are gone too and the default comes back.
    EXPECT_EQ(p.getInt("Debug", "Debug", 0), 0);
}

TEST_F(ProfileFile, RewriteReplacesTheFileInOneStep)
{
    dir.write("Rillenhof/Rillenhof.ini", "[A]\nx=1\n");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    Profile p(path);
    ASSERT_TRUE(p.writeInt("A", "x", 2));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A new file renamed over the old one, never the old one truncated and rewritten.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "Rillenhof"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ProfileFile, UnwritableFileKeepsItsContentAndTheProgramGoesOnInMemory)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    dir.write("Rillenhof/Rillenhof.ini", "[A]\nx=1\n");
    // With only read and execute for the owner, no new file can be made in the folder, so an
    // atomic rewrite has to fail.
    std::filesystem::permissions(dir.path() / "Rillenhof", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_exec);
    Profile p(path);
    EXPECT_FALSE(p.writeInt("A", "x", 2));
    // The write fails, but the new value is kept in memory and read back, while the file keeps its
    // old bytes.
    EXPECT_EQ(p.getInt("A", "x", 0), 2);
    EXPECT_EQ(readFile(path), "[A]\nx=1\n");
    // Write permission comes back at the end so that the temporary folder can be removed.
    std::filesystem::permissions(dir.path() / "Rillenhof", std::filesystem::perms::owner_all);
}

TEST_F(ProfileFile, FolderThatCannotBeMadeKeepsValuesInMemory)
{
    // A plain file named Rillenhof is in the way, so the folder cannot be created and every write
    // fails.
    dir.write("Rillenhof", "eine Datei, kein Ordner");
    Profile p(path);
    EXPECT_FALSE(p.writeString("ReadAudiofiles", "Verzeichnis", "/musik"));
    EXPECT_EQ(p.getString("ReadAudiofiles", "Verzeichnis", ""), "/musik");
}

TEST_F(ProfileFile, WhatIsSavedComesBackWithItsBytes)
{
    // A file name of this system that is not UTF-8 (Latin-1), as the recent-file list stores it.
    const std::string latin1Name = "/home/u/Caf\xE9.rhof";
    const struct {
        const char* name;
        std::string file;
        const char* section;
        const char* key;
        std::string value; // what the key reads before and after the saves
        std::string kept;  // bytes every saved file still holds
    } cases[] = {
        // Migrated from Windows: read as Windows-1252, as the Windows program wrote it.
        {"CRLF, Windows-1252", "[User]\r\nTextUser1=Gr\xFC\xDF" "e\r\n", "User", "TextUser1", "Grüße", "\r\n"},
        {"CRLF, ASCII only", "[Rillenhof]\r\nVersion=2\r\n", "Rillenhof", "Version", "2", "Version=2\r\n"},
        {"CRLF, UTF-8", "[User]\r\nTextUser1=Grüße\r\n", "User", "TextUser1", "Grüße", "TextUser1=Grüße\r\n"},
        {"LF, Latin-1 file name", "[Recent File List]\nFile2=/m/M\xFCsik.rhof\n", "Recent File List", "File2",
         "/m/M\xFCsik.rhof", "File2=/m/M\xFCsik.rhof\n"},
        {"LF, a line ending in CR CR LF", "[Rillenhof]\nVersion=2\n; Notiz\r\r\n", "Rillenhof", "Version", "2",
         "; Notiz\r\r\n"},
        {"CRLF, a line ending in CR CR LF", "[Rillenhof]\r\n; Notiz\r\r\nVersion=2\r\r\n", "Rillenhof", "Version",
         "2", "; Notiz\r\r\nVersion=2\r\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("Rillenhof/Rillenhof.ini", c.file);
        std::string saved;
        // Two rounds of load, set, save, load: each must read what was there and what was set.
        for (const char* other : {"1", "2"}) {
            ASSERT_TRUE(Profile(path).writeString("Recent File List", "File1", latin1Name));
            ASSERT_TRUE(Profile(path).writeString("Rillenhof", "Zweck", other));
            Profile reread(path);
            EXPECT_EQ(reread.getString("Recent File List", "File1", ""), latin1Name);
            EXPECT_EQ(reread.getString(c.section, c.key, ""), c.value);
            saved = readFile(path);
            EXPECT_NE(saved.find(c.kept), std::string::npos);
        }
        // Saving what was loaded changes no byte.
        ASSERT_TRUE(Profile(path).writeString("Recent File List", "File1", latin1Name));
        // The last save sets a value the file already holds, and the bytes on disk must not
        // change.
        EXPECT_EQ(readFile(path), saved);
    }
}

TEST(ProfileMemory, WithoutAFileEverythingStaysInMemory)
{
    // An empty path means no file at all: writes report false, but their values can still be read
    // back from memory.
    Profile p("");
    EXPECT_EQ(p.getInt("Debug", "Debug", 0), 0);
    EXPECT_FALSE(p.writeInt("Debug", "Debug", 1));
    EXPECT_EQ(p.getInt("Debug", "Debug", 0), 1);
}
