// The record form's rules: how fields are shown and stored, the frame-count warning, the
// placement of the user-field rows and the list editor's copy of a drop-down list.
#include "core/app/ChoiceListEditor.h"
#include "core/app/FormFields.h"
#include "core/app/UserFieldRows.h"
#include "core/base/Guid.h"
#include "core/catalogue/Profile.h"

#include <gtest/gtest.h>

namespace {

using namespace rh::form;

// A default record gives empty text for track, file size and length; once set, the file size gets
// dot separators (1234567 → "1.234.567") and the length in seconds becomes hours:minutes:seconds,
// 3725 = 3600 + 120 + 5 → "01:02:05".
TEST(FormFields, ValuesAreShownAsTheColumnsShowThem)
{
    CListData r;
    EXPECT_EQ(rh::formFieldText(r, kTrack), "");
    EXPECT_EQ(rh::formFieldText(r, kDateigroesse), "");
    EXPECT_EQ(rh::formFieldText(r, kLaenge), "");
    r.m_nTrack = 7;
    r.m_nDateigroesse = 1234567;
    r.m_nLaenge = 3725;
    r.m_nBitRate = 128;
    r.m_bVBR = 1; // the check box shows it, not the bit rate field
    r.setGenre("Rock");
    EXPECT_EQ(rh::formFieldText(r, kTrack), "7");
    EXPECT_EQ(rh::formFieldText(r, kDateigroesse), "1.234.567");
    EXPECT_EQ(rh::formFieldText(r, kLaenge), "01:02:05");
    EXPECT_EQ(rh::formFieldText(r, kBitRate), "128");
    EXPECT_EQ(rh::formFieldText(r, kVbr), "1");
    EXPECT_EQ(rh::formFieldText(r, kGenre), "Rock");
    EXPECT_EQ(rh::formFieldText(r, kMcdi), "");
}

// storeFormField returns whether the record changed. The cases run in order on one record, so each
// case sees what the one before left: the second "12" finds 12 stored and returns false, then ""
// stores -1, and "1999" matches the preset year.
TEST(FormFields, EditsAreStoredByTheFieldRules)
{
    struct Case {
        int control;
        const char* text;
        bool changed;
    };
    CListData r;
    r.m_nJahr = 1999;
    r.setTitel("Titel");
    r.m_nBitRate = 128;
    const Case cases[] = {
        {kTrack, "12", true},      {kTrack, "12", false},   // the same value changes nothing
        {kTrack, "", true},        {kJahr, "1999", false},  // empty gives -1
        {kSortNr, "0", true},      {kTitel, "titel", true}, // texts compare byte for byte
        {kBitRate, "256", false},  {kDateiname, "x", false}, // not editable
        {kMcdi, "1", false},       {kSortNrButton, "", false}, // no field
        {kProjektdatei, "a.rhof", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rh::storeFormField(r, c.control, c.text), c.changed) << c.control << " " << c.text;
    // Only accepted edits reach the record. The bit rate keeps 128 and the file name stays empty
    // because both fields refuse edits. The track ends at -1 from its last case.
    EXPECT_EQ(r.m_nTrack, -1);
    EXPECT_EQ(r.m_nSortNr, 0);
    EXPECT_EQ(r.titel(), "titel");
    EXPECT_EQ(r.m_nBitRate, 128);
    EXPECT_EQ(r.dateiname(), "");
    EXPECT_EQ(r.projektdatei(), "a.rhof");

    // Pasted text is not filtered: a number is its leading digits.
    EXPECT_TRUE(rh::storeFormField(r, kTrack, "3/12"));
    EXPECT_EQ(r.m_nTrack, 3);
}

// Each table entry names exactly one record member, and only Choice entries have a list section.
// formField(id) must find that very entry, so two entries with one control id would fail here.
TEST(FormFields, EveryFieldHasItsRecordMember)
{
    for (const rh::FormField& f : rh::formFields()) {
        // Both sides are equal, and the check fails, when an entry has both a text accessor and a
        // number member or neither.
        EXPECT_NE(!f.text, f.number == nullptr) << f.controlId;
        EXPECT_EQ(f.kind == rh::FormFieldKind::Choice, !f.choiceSection.empty()) << f.controlId;
        EXPECT_EQ(rh::formField(f.controlId), &f);
    }
    EXPECT_EQ(rh::formField(kFrames), nullptr);
}

// With a setting of 7, a count warns from 7 upward and an empty field does not. With a setting of
// 0, every text warns, the empty one included.
TEST(FormFields, FrameCountWarning)
{
    struct Case {
        const char* text;
        int setting;
        bool warns;
    } cases[] = {{"9", 7, true}, {"7", 7, true}, {"6", 7, false}, {"", 7, false},
                 {"", 0, true},  {"0", 0, true}, {"6", 0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(rh::frameCountWarns(c.text, c.setting), c.warns) << c.text << " / " << c.setting;

    EXPECT_EQ(rh::frameCountText(9), "9");
    EXPECT_EQ(rh::frameCountText(0), "0");
    EXPECT_EQ(rh::frameCountText(std::nullopt), "");
    EXPECT_EQ(rh::frameCountText(-1), "");
}

// With the length unset the tooltip is empty; once set it is the plain count of seconds, not the
// field's hours:minutes:seconds form.
TEST(FormFields, LengthTooltip)
{
    CListData r;
    EXPECT_EQ(rh::lengthTooltip(r), "");
    r.m_nLaenge = 65;
    EXPECT_EQ(rh::lengthTooltip(r), "65 Sekunden");
}

// Row i reads the keys ending in i+1 in the "User" section: User2 and TextUser2 fill rows[1],
// CBUser3 fills rows[2]. A row with no stored switch is off, and one with no stored width gets
// 150.
TEST(UserFieldRows, SettingsWithDefaults)
{
    rh::Profile settings("");
    settings.writeInt("User", "User2", 1);
    settings.writeString("User", "TextUser2", "Quelle");
    settings.writeInt("User", "CBUser3", 220);
    const auto rows = rh::userFieldSettings(settings);
    EXPECT_FALSE(rows[0].on);
    EXPECT_TRUE(rows[1].on);
    EXPECT_EQ(rows[1].label, "Quelle");
    EXPECT_EQ(rows[1].listWidth, 150);
    EXPECT_EQ(rows[2].listWidth, 220);
}

// Row 1 is off, so row 2 follows row 0 directly. Its label starts at row 0's list end, 55 + 150,
// plus a 30 gap = 235, and its list at 235 + 25 + 5 = 265. The extra height is 32 with any row on
// and 0 with none.
TEST(UserFieldRows, RowsSideBySideAndSwitchedOffRowsTakeNoSpace)
{
    std::array<rh::UserFieldSetting, 3> rows;
    rows[0] = {true, "Quelle", 150};
    rows[1] = {false, "Aus", 150};
    rows[2] = {true, "Ort", 200};
    const auto p = rh::placeUserRows(rows, {40, 25, 20});

    EXPECT_TRUE(p[0].shown);
    EXPECT_EQ(p[0].labelX, 5);
    EXPECT_EQ(p[0].labelWidth, 45);
    EXPECT_EQ(p[0].listX, 55);
    EXPECT_EQ(p[0].listWidth, 150);
    EXPECT_FALSE(p[1].shown);
    EXPECT_TRUE(p[2].shown);
    EXPECT_EQ(p[2].labelX, 55 + 150 + 30);
    EXPECT_EQ(p[2].labelWidth, 25);
    EXPECT_EQ(p[2].listX, 235 + 25 + 5);
    EXPECT_EQ(p[2].listWidth, 200);
    EXPECT_EQ(rh::userRowsExtraHeight(rows), 32);

    rows[0].on = rows[2].on = false;
    EXPECT_EQ(rh::userRowsExtraHeight(rows), 0);
    for (const auto& r : rh::placeUserRows(rows, {40, 25, 20}))
        EXPECT_FALSE(r.shown);
}

// The leading empty entry is dropped. add returns the new entry's index in the sorted list, or -1
// for empty text or a name already present in any letter case; only a successful add marks the
// list modified. "Krautrock" lands at 1, between Jazz and Rock, and "Ambient" at 0.
TEST(ChoiceListEditor, AddsOnlyNewEntriesInOrder)
{
    rh::ChoiceListEditor e({"", "Jazz", "Rock"});
    EXPECT_EQ(e.entries(), (std::vector<std::string> {"Jazz", "Rock"}));
    EXPECT_FALSE(e.modified());
    EXPECT_EQ(e.add(""), -1);
    EXPECT_EQ(e.add("rock"), -1); // differs only in letter case
    EXPECT_FALSE(e.modified());
    EXPECT_EQ(e.add("Krautrock"), 1);
    EXPECT_EQ(e.add("Ambient"), 0);
    EXPECT_TRUE(e.modified());
    EXPECT_EQ(e.entries(), (std::vector<std::string> {"Ambient", "Jazz", "Krautrock", "Rock"}));
}

// remove returns the index to select next: the entry before the removed one, or 0 when the first
// is removed and others remain. It returns -1 when the index is out of range or the list is now
// empty, and the failed remove(5) leaves the list unmodified.
TEST(ChoiceListEditor, RemovingSelectsTheEntryBefore)
{
    rh::ChoiceListEditor e({"", "A", "B", "C"});
    EXPECT_EQ(e.remove(5), -1);
    EXPECT_FALSE(e.modified());
    EXPECT_EQ(e.remove(2), 1);
    EXPECT_EQ(e.remove(0), 0); // the first: the new first one
    EXPECT_EQ(e.entries(), (std::vector<std::string> {"B"}));
    EXPECT_EQ(e.remove(0), -1);
    EXPECT_TRUE(e.entries().empty());
    EXPECT_TRUE(e.modified());
}

// Each entry becomes a pair of a new GUID text key and the entry, in list order.
TEST(ChoiceListEditor, SectionLinesHaveFreshGuidKeys)
{
    rh::ChoiceListEditor e({"", "Jazz", "Rock"});
    const auto lines = e.sectionLines();
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0].second, "Jazz");
    EXPECT_EQ((*lines)[1].second, "Rock");
    EXPECT_TRUE(rh::isGuidText((*lines)[0].first));
    EXPECT_NE((*lines)[0].first, (*lines)[1].first);
}

} // namespace
