// What the search dialog stores in section Search, and the user-field rows it shows.
#include "core/search/SearchDialogSettings.h"

#include "core/catalogue/ListData.h"
#include "core/catalogue/Profile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A profile built from an empty string holds no keys, so every value read here is a default. By
// default all file types are on, only album, interpret and titel are prefilled, and the sort is
// column -1 ascending.
TEST(SearchDialogSettings, DefaultsWhenNothingIsStored)
{
    const rh::Profile settings {std::string()};
    const rh::SearchDialogSettings v = rh::readSearchDialogSettings(settings);
    EXPECT_EQ(v.fileTypes, rh::SearchFileTypes {});
    EXPECT_TRUE(v.prefill.album && v.prefill.interpret && v.prefill.titel);
    EXPECT_FALSE(v.prefill.albumzusatz || v.prefill.kommentar || v.prefill.suchbegriff || v.prefill.verzeichnis);
    EXPECT_EQ(v.sortColumn, -1);
    EXPECT_TRUE(v.sortAscending);
}

// Each file type and each prefill switch is stored under a key of its own as "0" or "1". WAV was
// not changed, so it is written as "1". The sort column is stored as its number, with COL_JAHR
// giving "6", and a descending sort as SortRichtung "0".
TEST(SearchDialogSettings, WrittenUnderTheKeysOfSectionSearchAndReadBack)
{
    rh::Profile settings {std::string()};
    rh::SearchDialogSettings v;
    v.fileTypes.mp3 = false;
    v.fileTypes.m4a = false;
    v.prefill.titel = false;
    v.prefill.verzeichnis = true;
    v.sortColumn = COL_JAHR;
    v.sortAscending = false;
    rh::writeSearchDialogSettings(settings, v);

    EXPECT_EQ(settings.find("Search", "MP3"), std::optional<std::string>("0"));
    EXPECT_EQ(settings.find("Search", "WAV"), std::optional<std::string>("1"));
    EXPECT_EQ(settings.find("Search", "M4A"), std::optional<std::string>("0"));
    EXPECT_EQ(settings.find("Search", "MitTitel"), std::optional<std::string>("0"));
    EXPECT_EQ(settings.find("Search", "MitVerzeichnis"), std::optional<std::string>("1"));
    EXPECT_EQ(settings.find("Search", "SortNr"), std::optional<std::string>("6"));
    EXPECT_EQ(settings.find("Search", "SortRichtung"), std::optional<std::string>("0"));
    // Reading the same profile back gives equal settings, so writing and reading agree on every
    // key.
    EXPECT_EQ(rh::readSearchDialogSettings(settings), v);
}

// applySearchDialogSettings copies only the stored part into the criteria, and the search texts
// such as titel stay. searchDialogSettingsOf takes that same part back out unchanged.
TEST(SearchDialogSettings, CriteriaCarryThePersistedPart)
{
    rh::SearchCriteria c;
    c.titel = "love";
    rh::SearchDialogSettings v;
    v.fileTypes.wav = false;
    v.prefill.kommentar = true;
    v.sortColumn = COL_TITEL;
    v.sortAscending = false;
    rh::applySearchDialogSettings(v, c);
    EXPECT_EQ(c.titel, "love");
    EXPECT_EQ(rh::searchDialogSettingsOf(c), v);
}

// Row 1 has its switch User2 set to "1", so it is shown with its label and width. Row 0 has no
// keys at all, so it is hidden and gets a width of 150.
TEST(SearchUserFields, ShownOnlyWhenSwitchedOnWithLabelAndWidth)
{
    rh::Profile settings {std::string()};
    settings.writeString("User", "User2", "1");
    settings.writeString("User", "TextUser2", "Stimmung");
    settings.writeString("User", "CBUser2", "220");
    // Only the label and width of User3 are written, not its switch, so the row stays hidden but
    // still carries its label.
    settings.writeString("User", "TextUser3", "Anlass"); // switched off: not shown
    settings.writeString("User", "CBUser3", "-5");      // a width typed by hand

    // Rows are indexed 0 to 2 for User1 to User3. Each row names the section of its drop-down list
    // as CB_User followed by the number.
    const auto rows = rh::readSearchUserFields(settings);
    EXPECT_FALSE(rows[0].shown);
    EXPECT_EQ(rows[0].listWidth, 150);
    EXPECT_EQ(rows[0].section, "CB_User1");
    EXPECT_TRUE(rows[1].shown);
    EXPECT_EQ(rows[1].label, "Stimmung");
    EXPECT_EQ(rows[1].listWidth, 220);
    EXPECT_FALSE(rows[2].shown);
    EXPECT_EQ(rows[2].label, "Anlass");
    // The stored width of -5 is not used as it stands. The test only requires a positive width and
    // leaves open which value replaces it.
    EXPECT_GT(rows[2].listWidth, 0);
    EXPECT_EQ(rows[2].section, "CB_User3");
}

} // namespace
