// Search and replace: the find rule, the replace loop and the fields of a record.
#include "core/editing/TextReplace.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using rh::ReplaceField;

// Case and whole-word matching are off unless asked for.
rh::ReplaceOptions options(std::string search, std::string replacement, bool matchCase = false, bool wholeWords = false)
{
    rh::ReplaceOptions o;
    o.search = std::move(search);
    o.replacement = std::move(replacement);
    o.matchCase = matchCase;
    o.wholeWords = wholeWords;
    return o;
}

// find gives the position of the first match or nothing. Without case, "rock" is found in "Hard
// ROCK" at 5. With whole words, "Rocky" is passed over for the "Rock" at 6, '_' joins a word while
// '!' ends one. An empty search or an empty text never matches. Umlauts fold their case, but "ss"
// never matches "ß".
TEST(TextReplace, FindsByCaseAndWholeWords)
{
    const struct {
        const char* search;
        const char* text;
        bool matchCase;
        bool wholeWords;
        std::optional<size_t> position;
    } cases[] = {
        {"rock", "Hard ROCK", false, false, 5},
        {"rock", "Hard ROCK", true, false, std::nullopt},
        {"rock", "Rocky Rock", false, true, 6}, // a later whole word is found
        {"rock", "rock_n_roll", false, true, std::nullopt},
        {"rock", "Rock!", false, true, 0},
        {"rock", "", false, false, std::nullopt},
        {"", "rock", false, false, std::nullopt},
        {"Ä", "Mädchen", false, false, 1}, // the code page's mapping folds umlauts
        {"ä", "MÄDCHEN", true, false, std::nullopt},
        {"ss", "Straße", false, false, std::nullopt}, // ß has no upper case here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.search) + " in " + c.text);
        const auto match = rh::TextReplacer(options(c.search, "", c.matchCase, c.wholeWords)).find(c.text);
        // Turning the match into an optional position makes a missing match and a wrong position
        // fail the same check.
        EXPECT_EQ(match ? std::optional<size_t>(match->position) : std::nullopt, c.position);
    }
}

// replaceIn reports a change against the original text. "banana" with a→aa gives "baanaanaa": the
// scan goes on after each inserted text, so the new letters are not replaced again. "x"→"x" is no
// change, but "Rock"→"rock" is one. In the "ɐ" cases the upper case has another UTF-8 length, yet
// the positions still fall on the original bytes. "aabb" minus "ab" leaves "ab", because the join
// made by the removal is not searched again.
TEST(TextReplace, ReplacesLeftToRightWithoutSearchingTheInsertedText)
{
    const struct {
        rh::ReplaceOptions options;
        const char* text;
        const char* result;
        bool changed;
    } cases[] = {
        {options("a", "aa"), "banana", "baanaanaa", true},
        {options("rock", "Pop", false, true), "Rocky Rock", "Rocky Pop", true},
        {options("x", "x", true), "x und x", "x und x", false},     // a text by itself: no change
        {options("rock", "rock"), "Rock", "rock", true},            // but the letter case may change
        {options("b", "c"), "ɐb ɐB", "ɐc ɐc", true},           // positions on the original text, whose
        {options("ɐ", "a"), "xⱯyɐ", "xaya", true},             // upper case has another UTF-8 length
        {options("ab", ""), "aabb", "ab", true},
        {options("nichts", "x"), "Lied", "Lied", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(rh::TextReplacer(c.options).replaceIn(text), c.changed);
        EXPECT_EQ(text, c.result);
    }
}

// The year is searched as its decimal text, so 1999 with "19"→"20" gives 2099. -1 means no year
// and is searched as empty text. A result that is not digits keeps the old year and counts as no
// change. An emptied year becomes -1.
TEST(TextReplace, YearTakesPartAsTextAndStaysAYear)
{
    const struct {
        int32_t year;
        const char* search;
        const char* replacement;
        int32_t result;
        bool changed;
    } cases[] = {
        {1999, "19", "20", 2099, true},
        {-1, "1", "2", -1, false},       // no year is an empty text, not "-1"
        {1999, "1999", "neunzehn", 1999, false}, // non-digits keep the old year
        {1999, "1999", "", -1, true},    // an emptied year is no year
        {2000, "0", "0", 2000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        CListData record;
        record.m_nJahr = c.year;
        auto o = options(c.search, c.replacement);
        // Only the year field is chosen, so no other field can match or change.
        o.setUsed(ReplaceField::Jahr, true);
        const rh::TextReplacer replacer(o);
        EXPECT_EQ(replacer.replaceIn(record), c.changed);
        EXPECT_EQ(record.m_nJahr, c.result);
    }
    // A record with no year set must not match "1" in the year field.
    CListData noYear;
    auto o = options("1", "");
    o.setUsed(ReplaceField::Jahr, true);
    EXPECT_FALSE(rh::TextReplacer(o).matches(noYear));
}

// Row 1 holds "Rock" only in the comment, which is not chosen, and row 0 has no match.
// findMatchingRow searches from the given start: from 0 it finds 2, from 3 it finds 3, and a start
// past the last row gives -1.
TEST(TextReplace, RowsAreSearchedAndReplacedInTheChosenFieldsOnly)
{
    std::vector<CListData> records(4);
    records[0].setTitel("Sommer");
    records[1].setKommentar("Rock");          // a field that is not chosen
    records[2].setAlbum("Rock am Ring");
    records[2].setTitel("Rock");
    records[3].setDateiname("/musik/rock/lied.mp3");
    std::vector<CListData*> rows;
    for (CListData& r : records) {
        // Every row starts with list date 1.0, so the test can see which rows replaceInRows stamps
        // again.
        r.setDateListe(rh::DateTime(1.0));
        rows.push_back(&r);
    }
    auto o = options("rock", "Pop");
    for (ReplaceField f : {ReplaceField::Album, ReplaceField::Titel, ReplaceField::Dateiname})
        o.setUsed(f, true);
    const rh::TextReplacer replacer(o);

    EXPECT_EQ(rh::findMatchingRow(rows, 0, replacer), 2);
    EXPECT_EQ(rh::findMatchingRow(rows, 3, replacer), 3);
    EXPECT_EQ(rh::findMatchingRow(rows, 4, replacer), -1);

    // Two rows change. Both chosen fields of row 2 are replaced, and so is the folder part of row
    // 3's file name. Only rows that changed get a new list date.
    EXPECT_EQ(rh::replaceInRows(rows, replacer), 2);
    EXPECT_EQ(records[2].album(), "Pop am Ring"); // every chosen field of a row
    EXPECT_EQ(records[2].titel(), "Pop");
    EXPECT_EQ(records[3].dateiname(), "/musik/Pop/lied.mp3");
    EXPECT_EQ(records[1].kommentar(), "Rock");
    EXPECT_EQ(records[0].dateListe().oleDate(), 1.0); // unchanged rows keep their list date
    EXPECT_NE(records[2].dateListe().oleDate(), 1.0);
}

// Names match exactly and in lower case, so "Titel" gives nothing. replaceFields lists
// kReplaceFieldCount fields.
TEST(TextReplace, FieldsHaveCliNames)
{
    EXPECT_EQ(rh::replaceFieldNamed("titel"), ReplaceField::Titel);
    EXPECT_EQ(rh::replaceFieldNamed("jahr"), ReplaceField::Jahr);
    EXPECT_EQ(rh::replaceFieldNamed("Titel"), std::nullopt);
    EXPECT_EQ(rh::replaceFields().size(), rh::kReplaceFieldCount);
}

} // namespace
