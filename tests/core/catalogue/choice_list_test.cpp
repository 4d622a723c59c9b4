/*
 * Tests for the choice lists, which read the values of a profile section into a list sorted by
 * text with one empty entry on top, find a text in that list ignoring letter case, and tell where
 * a new text goes so that the order holds.
 */
#include "core/catalogue/ChoiceList.h"
#include "core/catalogue/Profile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(ChoiceList, EntriesAreSortedWithTheEmptyOneOnTop)
{
    rhtest::TempDir dir;
    rh::Profile settings((dir.path() / "Rillenhof.ini").string());
    // "rock" sorts after "Blues" because case is ignored, and the empty value "d" does not add a
    // second empty entry.
    settings.replaceSection("CB_Genre", {{"a", "rock"}, {"b", "Blues"}, {"c", "Ambient"}, {"d", ""}});
    const std::vector<std::string> expected {"", "Ambient", "Blues", "rock"};
    EXPECT_EQ(rh::choiceEntries(settings, "CB_Genre"), expected);
    // A section that does not exist still gives the empty entry alone.
    EXPECT_EQ(rh::choiceEntries(settings, "CB_Nothing"), std::vector<std::string> {""});
}

TEST(ChoiceList, FindIgnoresLetterCaseButNeedsTheWholeText)
{
    const std::vector<std::string> entries {"", "Hard Rock", "Rock", "Ärger"};
    struct Case {
        const char* text;
        int index;
    } cases[] = {{"rock", 2}, {"ROCK", 2}, {"Roc", -1}, {"ärger", 3}, {"", 0}, {"Krautrock", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(rh::findChoice(entries, c.text), c.index) << c.text;
}

TEST(ChoiceList, NewEntriesKeepTheOrder)
{
    const std::vector<std::string> entries {"", "Blues", "Rock"};
    // "Krautrock" belongs between "Blues" and "Rock", so index 2; "ambient" comes before "Blues"
    // but after the empty entry at 0, so 1; "zydeco" goes at the end, 3.
    EXPECT_EQ(rh::choiceInsertPosition(entries, "Krautrock"), 2u);
    EXPECT_EQ(rh::choiceInsertPosition(entries, "ambient"), 1u);
    EXPECT_EQ(rh::choiceInsertPosition(entries, "zydeco"), 3u);
}

} // namespace
