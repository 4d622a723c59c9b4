// The folders a project remembers, under its path in the settings.
#include "core/catalogue/Profile.h"
#include "core/sync/SyncFolders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(SyncFolders, EachProjectKeepsItsFoldersByteForByte)
{
    rhtest::TempDir dir;
    const std::string ini = dir.file("Rillenhof.ini");
    {
        rh::Profile settings(ini);
        // Characters the settings file gives a meaning to, blanks, capitals and a name that is not UTF-8.
        rh::rememberFolders(settings, "/p/Musik=1;a.rhof", {"/m/A B", "/m/x=y;z", "/m/\xE4"});
        rh::rememberFolders(settings, "/p/musik=1;a.rhof", {"/n"});
        rh::rememberFolders(settings, "/p/Musik=1;a.rhof", {"/m/A B/", "/m/neu"}); // known, new
    }
    const rh::Profile again(ini); // read back from the file
    EXPECT_EQ(rh::rememberedFolders(again, "/p/Musik=1;a.rhof"),
              (std::vector<std::string> {"/m/A B", "/m/x=y;z", "/m/\xE4", "/m/neu"}));
    EXPECT_EQ(rh::rememberedFolders(again, "/p/musik=1;a.rhof"), std::vector<std::string> {"/n"});
    EXPECT_EQ(rh::rememberedFolders(again, "/p/./Musik=1;a.rhof").size(), 4u);
    EXPECT_TRUE(rh::rememberedFolders(again, "/p/anderes.rhof").empty());
}

} // namespace
