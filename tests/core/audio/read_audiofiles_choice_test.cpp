// The settings of "Einlesen von Audiodateien" and the refusal of a folder that cannot be scanned.
#include "core/audio/ReadAudiofilesChoice.h"

#include "core/base/StringTable.h"
#include "core/catalogue/Profile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// An empty profile gives the defaults: no folder, recursion on, every type on, onlyNew off. save
// writes each flag as "0" or "1" under the ReadAudiofiles section, recursion under the key
// SubVerz, and load must read back exactly what was saved.
TEST(ReadAudiofilesChoice, DefaultsAndWayBack)
{
    rh::Profile settings {std::string()};
    const rh::ReadAudiofilesChoice fresh = rh::ReadAudiofilesChoice::load(settings);
    EXPECT_EQ(fresh.folder, "");
    EXPECT_TRUE(fresh.recurse);
    EXPECT_TRUE(fresh.types.wav && fresh.types.mp3 && fresh.types.midi && fresh.types.wma && fresh.types.m4a);
    EXPECT_FALSE(fresh.onlyNew);

    rh::ReadAudiofilesChoice c;
    c.folder = "/musik/Köln";
    c.recurse = false;
    c.types.mp3 = false;
    c.types.m4a = false;
    c.onlyNew = true;
    c.save(settings);
    EXPECT_EQ(settings.find("ReadAudiofiles", "MP3"), std::optional<std::string>("0"));
    EXPECT_EQ(settings.find("ReadAudiofiles", "SubVerz"), std::optional<std::string>("0"));
    const rh::ReadAudiofilesChoice back = rh::ReadAudiofilesChoice::load(settings);
    EXPECT_EQ(back.folder, c.folder);
    EXPECT_FALSE(back.recurse);
    EXPECT_TRUE(back.types.wav && back.types.midi && back.types.wma);
    EXPECT_FALSE(back.types.mp3 || back.types.m4a);
    EXPECT_TRUE(back.onlyNew);
}

// scanFolderRefusal returns a message for an empty path, a missing path or a regular file, and
// nullopt only for an existing directory. A file gets the same "existiert nicht" text as a missing
// path.
TEST(ReadAudiofilesChoice, FolderRefusals)
{
    rhtest::TempDir dir;
    const std::string file = dir.write("song.mp3", "x");
    EXPECT_EQ(rh::scanFolderRefusal(""), std::optional<std::string>("Keine Verzeichnis angegeben"));
    EXPECT_EQ(rh::scanFolderRefusal(dir.file("fehlt")), "Das Verzeichnis \"" + dir.file("fehlt") + "\" existiert nicht.");
    EXPECT_EQ(rh::scanFolderRefusal(file), "Das Verzeichnis \"" + file + "\" existiert nicht.");
    EXPECT_EQ(rh::scanFolderRefusal(dir.str()), std::nullopt);
}

} // namespace
