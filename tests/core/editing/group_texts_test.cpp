// Group texts: what each box starts with and offers, and how its text goes into the rows.
#include "core/editing/GroupTexts.h"

#include "core/catalogue/FakeProgress.h"

#include <gtest/gtest.h>

namespace {

using rh::GroupField;
using rh::GroupTextBox;

// The placeholder texts that boxes start with and offer; tests compare them literally.
const std::string kKeep = "< beibehalten >";
const std::string kRemove = "< entfernen >";

TEST(GroupTextBox, StartsWithTheCommonValueOrKeep)
{
    const struct {
        std::vector<std::string> values;
        bool complete;
        std::string start;
    } cases[] = {
        {{"A", "A", "A"}, true, "A"},
        {{"A", "B"}, true, kKeep},
        {{"A", ""}, true, kKeep},
        {{"", ""}, true, ""},
        {{}, true, ""},
        {{"A", "A"}, false, kKeep}, // after ESC the rows not looked at must stay
        {{"", ""}, false, kKeep},
    };
    // Identical values give that value. Any difference, even between "A" and "", gives keep. All
    // empty or no values give "". An unfinished collection gives keep even when the values agree.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.values));
        GroupTextBox box;
        for (const std::string& v : c.values)
            box.collect(v);
        box.finish(c.complete);
        EXPECT_EQ(box.startText(), c.start);
    }
}

// Keep and remove come first, then each distinct non-empty value once, sorted without regard to
// case ("apfel" before "Birne"). The duplicate "Birne" and the empty value drop out.
TEST(GroupTextBox, OffersKeepRemoveAndTheSortedValues)
{
    GroupTextBox box;
    for (const char* v : {"zebra", "Birne", "apfel", "Birne", "", "10"})
        box.collect(v);
    box.finish(true);
    EXPECT_EQ(box.choices(), (std::vector<std::string> {kKeep, kRemove, "10", "apfel", "Birne", "zebra"}));
    // choices(false) leaves out the remove entry, and a box that collected nothing offers no
    // choices at all.
    EXPECT_EQ(box.choices(false), (std::vector<std::string> {kKeep, "10", "apfel", "Birne", "zebra"}));
    EXPECT_TRUE(GroupTextBox().choices().empty());

    GroupTextBox years;
    years.collectNumber(-1);
    years.collectNumber(1999);
    years.finish(true);
    EXPECT_EQ(years.startText(), kKeep); // -1 counts as empty
    EXPECT_EQ(years.choices(), (std::vector<std::string> {kKeep, kRemove, "1999"}));
}

// textResult returns the new field text, or nullopt when the field stays as it is. Append joins
// with a space, replace trims the text, remove or an empty replace text clears the field, and keep
// changes nothing.
TEST(GroupTextBox, TextResult)
{
    const struct {
        const char* field;
        std::string text;
        bool append;
        std::optional<std::string> result;
    } cases[] = {
        {"Song", "Live", true, "Song Live"},
        {"Live", "Live", true, std::nullopt}, // appending never doubles an identical value
        {"", "Live", true, "Live"},
        {"Pop", "Rock", false, "Rock"},
        {"Pop", " Rock ", false, "Rock"},
        {"Rock", " Rock", false, std::nullopt}, // trimmed it is the same
        {"Pop", kRemove, false, ""},
        {"", kRemove, true, std::nullopt},
        {"Pop", kKeep, false, std::nullopt},
        {"Pop", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " / " + c.text);
        EXPECT_EQ(GroupTextBox::textResult(c.field, c.text, c.append), c.result);
    }
}

// applyNumber returns whether the field changed. Remove sets -1, while keep, empty and blank text
// leave the number, for example 1999 stays 1999 for "".
TEST(GroupTextBox, NumberFields)
{
    const struct {
        int32_t field;
        std::string text;
        int32_t result;
    } cases[] = {
        {1999, kRemove, -1}, {1999, kKeep, 1999}, {1999, "", 1999}, // empty keeps, never 0
        {1999, " ", 1999},   {1999, "2001", 2001}, {-1, "7", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t field = c.field;
        EXPECT_EQ(GroupTextBox::applyNumber(field, c.text), c.result != c.field);
        EXPECT_EQ(field, c.result);
    }
    // Letters, negative numbers and values too large for int32 are refused. Keep, remove, empty
    // text and digits with blanks around them are accepted.
    for (const char* bad : {"19x9", "-5", "99999999999", "zwei"})
        EXPECT_FALSE(GroupTextBox::isNumberText(bad)) << bad;
    for (const std::string& good : {kKeep, kRemove, std::string(""), std::string(" 12 ")})
        EXPECT_TRUE(GroupTextBox::isNumberText(good)) << good;
}

// Three rows that differ in title and year and share the genre "Pop" in the first two. The third
// row's year of -1 stands for no year, and list date 1.0 lets a test see which rows an edit
// touched.
class GroupTextsRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        const struct {
            const char* titel;
            const char* genre;
            int jahr;
        } rows[] = {{"Song", "Pop", 1999}, {"Live", "Pop", 2001}, {"", "Rock", -1}};
        for (const auto& row : rows) {
            CListData& r = m_records.emplace_back();
            r.setTitel(row.titel);
            r.setGenre(row.genre);
            r.m_nJahr = row.jahr;
            r.setDateListe(rh::DateTime(1.0));
        }
        for (CListData& r : m_records)
            m_rows.push_back(&r);
    }

    std::vector<CListData> m_records;
    std::vector<CListData*> m_rows;
};

// Differing genres start at keep. The comment field, empty on every row, starts empty and offers
// nothing. The year choices leave out the -1. The checks on progress only compare the values
// collect() passes to its start.
TEST_F(GroupTextsRows, CollectsTheBoxesAndTheCaption)
{
    rh::GroupTexts texts;
    rhtest::FakeProgress progress;
    texts.collect(m_rows, progress);
    EXPECT_EQ(texts.box(GroupField::Genre).startText(), kKeep);
    EXPECT_EQ(texts.box(GroupField::Kommentar).startText(), "");
    EXPECT_TRUE(texts.box(GroupField::Kommentar).choices().empty());
    EXPECT_EQ(texts.box(GroupField::Jahr).choices(), (std::vector<std::string> {kKeep, kRemove, "1999", "2001"}));
    EXPECT_EQ(texts.caption(), "Gruppentexte für alle 3 markierten Einträge");
    EXPECT_EQ(progress.startText, 410);
    EXPECT_EQ(progress.startCount, 3);

    // The edit of the starting texts changes nothing.
    EXPECT_EQ(rh::applyGroupEdit(m_rows, texts.startingEdit()), 0);
}

TEST_F(GroupTextsRows, EscDuringTheCollectionKeepsEveryField)
{
    rh::GroupTexts texts;
    rhtest::FakeProgress progress(2); // the second cancel test says ESC
    // FakeProgress(2) cancels at its second check. Only "Pop" is among the genre choices, so the
    // third row with "Rock" was never read, and every box starts at keep so the unread rows stay
    // unchanged.
    texts.collect(m_rows, progress, std::chrono::milliseconds(0));
    EXPECT_TRUE(texts.cancelled());
    EXPECT_EQ(texts.caption(), "Gruppentexte für alle 3 markierten Einträge - (Einlesen wurde abgebrochen)");
    EXPECT_EQ(texts.box(GroupField::Kommentar).startText(), kKeep);
    EXPECT_EQ(texts.box(GroupField::Titel).startText(), kKeep);
    EXPECT_EQ(texts.box(GroupField::Genre).choices(), (std::vector<std::string> {kKeep, kRemove, "Pop"}));
    EXPECT_EQ(rh::applyGroupEdit(m_rows, texts.startingEdit()), 0);
}

// Titles are appended: "Song" becomes "Song Live", "Live" is not doubled, and the empty title
// becomes "Live". Genre is replaced even in append mode. All three rows count as changed because
// each title or year changes.
TEST_F(GroupTextsRows, AppendFollowsTheModeExceptForGenreTempoAndRating)
{
    rh::GroupEdit edit = rh::GroupEdit::keepingAll();
    edit.append = true;
    edit.text(GroupField::Titel) = "Live";
    edit.text(GroupField::Genre) = "Rock";
    edit.text(GroupField::Jahr) = kRemove;
    EXPECT_EQ(rh::applyGroupEdit(m_rows, edit), 3);
    EXPECT_EQ(m_records[0].titel(), "Song Live");
    EXPECT_EQ(m_records[1].titel(), "Live");
    EXPECT_EQ(m_records[2].titel(), "Live");
    EXPECT_EQ(m_records[0].genre(), "Rock"); // replaced, not "Pop Rock"
    EXPECT_EQ(m_records[2].genre(), "Rock");
    EXPECT_EQ(m_records[0].m_nJahr, -1);
    EXPECT_NE(m_records[0].dateListe().oleDate(), 1.0);
}

// Only rows 0 and 1 change, because row 2 already holds "Rock", so row 2 keeps its list date of
// 1.0. The empty track box leaves track -1.
TEST_F(GroupTextsRows, UnchangedRowsKeepTheirListDate)
{
    rh::GroupEdit edit = rh::GroupEdit::keepingAll();
    edit.text(GroupField::Genre) = "Rock";
    edit.text(GroupField::Track) = ""; // an empty number box keeps the tracks
    EXPECT_EQ(rh::applyGroupEdit(m_rows, edit), 2);
    EXPECT_EQ(m_records[2].dateListe().oleDate(), 1.0);
    EXPECT_EQ(m_records[0].m_nTrack, -1);
}

// An all-keep edit passes the check, and the first field that is not a number is named in the
// refusal, before anything is applied.
TEST(GroupEdit, NonNumbersAreRefusedBeforeAnythingChanges)
{
    rh::GroupEdit edit = rh::GroupEdit::keepingAll();
    EXPECT_FALSE(rh::checkGroupEdit(edit));
    edit.text(GroupField::Track) = "3a";
    const auto error = rh::checkGroupEdit(edit);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->field, GroupField::Track);
    EXPECT_EQ(rh::groupEditErrorText(*error), "Im Feld „Track“ ist „3a“ keine Zahl. Es wurde nichts geändert.");
}

} // namespace
