// The record form with real widgets: digit-only fields, the drop-down lists and their
// sections, commits with the list date, the empty form, the tag facts of real MP3 and WAV
// files (frame count with its warning colour, MCDI, UFID), tooltips, the lyrics button and
// the user-field rows.
#include "gui/form/FrameCountEdit.h"
#include "gui/form/TextView.h"
#include "gui/tools/LyricsClipboard.h"
#include "gui/widgets/IntEdit.h"
#include "gui/widgets/MyComboBox.h"

#include "gui/GuiTestSupport.h"
#include "gui/form/FormTestSupport.h"
#include "support/AudioFixtures.h"

#include "core/app/FormFields.h"
#include "core/catalogue/SettingsKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace rh::form;

// Each test builds its own CTextView; the fixture only supplies the widget lookup, a fixed past
// timestamp and the settings and temporary-folder helpers that live as long as the test.
class TextViewTest : public ::testing::Test {
protected:
    // Looks up a child by the object name "ctl" followed by the numeric id. findChild also filters
    // by type, so a wrong W gives null just like a missing id. The expectation is non-fatal and
    // prints the id.
    template <class W = QWidget>
    W* ctl(CTextView& form, int id)
    {
        auto* w = form.findChild<W*>(QStringLiteral("ctl%1").arg(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // A fixed moment in the past: an edit that restamps the record's list date must leave it later
    // than this.
    static rh::DateTime longAgo() { return rh::DateTime::fromParts({2001, 2, 3, 4, 5, 6}); }

    rhtest::ScopedSettings m_settings;
    // Folder for the MP3 and WAV files generated by the frame-count, MCDI and lyrics tests.
    rhtest::TempDir m_dir;
};

TEST_F(TextViewTest, TrackTakesDigitsOnlyAndEmptyStoresMinusOne)
{
    CTextView form;
    CListData record = rhtest::recordOf("/musik/a.mp3");
    record.setDateListe(longAgo());
    form.showRecord(&record);
    // The spy is attached only after showRecord, so displaying the record is not counted as a
    // change.
    QSignalSpy changed(&form, &CTextView::recordChanged);

    auto* track = ctl<CIntEdit>(form, kTrack);
    ASSERT_FALSE(track->isReadOnly());
    // keyClicks sends one key per character. CIntEdit refuses the letter and counts that once, and
    // only the two digits reach the field.
    QTest::keyClicks(track, "12a");
    EXPECT_EQ(track->text(), "12");
    EXPECT_EQ(track->refusedCount(), 1);
    EXPECT_EQ(record.m_nTrack, 12);
    // Every accepted keystroke commits separately, so two signals arrive. Each carries a pointer
    // to the shown record itself.
    EXPECT_EQ(changed.count(), 2); // "1", then "12"
    EXPECT_EQ(changed.last().at(0).value<CListData*>(), &record);
    EXPECT_GT(record.dateListe().oleDate(), longAgo().oleDate());

    // Emptying the field stores -1 rather than 0, so "no track" stays apart from track 0.
    track->clear();
    EXPECT_EQ(record.m_nTrack, -1);
}

TEST_F(TextViewTest, RecordGenresEnterTheListButLetterCaseSelectsTheExistingEntry)
{
    rh::settings().addChoiceEntry(rh::kCbGenre, "Rock");
    CTextView form;
    auto* genre = ctl<CMyComboBox>(form, kGenre);
    QSignalSpy changed(&form, &CTextView::recordChanged);

    CListData kraut = rhtest::recordOf("/musik/k.mp3");
    kraut.setGenre("Krautrock");
    // Showing a genre the list lacks enters it into the kCbGenre section, which then holds
    // "Krautrock" before "Rock". The combo shows that plus the leading empty entry, three items in
    // all.
    form.showRecord(&kraut);
    EXPECT_EQ(genre->currentText(), "Krautrock");
    EXPECT_EQ(rhtest::sectionValues(rh::kCbGenre), (std::vector<std::string> {"Krautrock", "Rock"}));
    EXPECT_EQ(genre->count(), 3); // with the empty entry

    CListData rock = rhtest::recordOf("/musik/r.mp3");
    rock.setGenre("rock");
    // "rock" differs from the stored "Rock" only in letter case. No new entry is made, the combo
    // selects the stored spelling, and the record keeps its own lower-case value.
    form.showRecord(&rock);
    EXPECT_EQ(genre->currentText(), "Rock");
    EXPECT_EQ(genre->count(), 3);
    EXPECT_EQ(rhtest::sectionValues(rh::kCbGenre), (std::vector<std::string> {"Krautrock", "Rock"}));
    EXPECT_EQ(rock.genre(), "rock"); // showing is no edit
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(TextViewTest, ChoosingAGenreCommitsOnceWithTheListDate)
{
    rh::settings().addChoiceEntry(rh::kCbGenre, "Jazz");
    rh::settings().addChoiceEntry(rh::kCbGenre, "Rock");
    CTextView form;
    CListData record = rhtest::recordOf("/musik/a.mp3");
    record.setGenre("Jazz");
    record.setDateListe(longAgo());
    form.showRecord(&record);
    // Attached after showing, so the initial selection of "Jazz" does not count.
    QSignalSpy changed(&form, &CTextView::recordChanged);

    auto* genre = ctl<CMyComboBox>(form, kGenre);
    // A programmatic selection commits just like a user's: exactly one signal, the new genre and a
    // fresh list date.
    genre->setCurrentIndex(genre->findText("Rock"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(record.genre(), "Rock");
    EXPECT_GT(record.dateListe().oleDate(), longAgo().oleDate());
}

TEST_F(TextViewTest, WithoutARecordTheFormIsEmptyAndReadOnly)
{
    // The entry gives the tempo combo a real selection first, so index 0 afterwards proves that
    // showing nullptr reset it.
    rh::settings().addChoiceEntry(rh::kCbTempo, "schnell");
    CTextView form;
    CListData record = rhtest::recordOf("/musik/a.mp3");
    record.setTitel("Titel");
    record.m_nJahr = 1999;
    record.setTempo("schnell");
    form.showRecord(&record);
    ASSERT_EQ(ctl<QLineEdit>(form, kTitel)->text(), "Titel");

    // With nullptr the text fields are emptied and made read-only, the combo is disabled at its
    // empty entry, and the sort-number button is disabled.
    form.showRecord(nullptr);
    EXPECT_EQ(form.currentRecord(), nullptr);
    for (int id : {kTitel, kJahr, kDateiname, kKommentar}) {
        auto* edit = ctl<QLineEdit>(form, id);
        EXPECT_TRUE(edit->text().isEmpty()) << id;
        EXPECT_TRUE(edit->isReadOnly()) << id;
    }
    auto* tempo = ctl<CMyComboBox>(form, kTempo);
    EXPECT_FALSE(tempo->isEnabled());
    EXPECT_EQ(tempo->currentIndex(), 0);
    EXPECT_FALSE(ctl(form, kSortNrButton)->isEnabled());

    QSignalSpy changed(&form, &CTextView::recordChanged);
    // Typing into the read-only title field emits nothing, and the record shown earlier keeps its
    // title.
    QTest::keyClicks(ctl<QLineEdit>(form, kTitel), "x");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(record.titel(), "Titel");
}

TEST_F(TextViewTest, TechnicalFieldsAreReadOnlyAndShownAsInTheList)
{
    CTextView form;
    CListData record = rhtest::recordOf("C:\\Musik\\a.mp3");
    record.m_nDateigroesse = 1234567;
    record.m_nLaenge = 65;
    record.m_bVBR = 1;
    // The stored Windows-style path is mapped by dropping its first 9 characters ("C:\Musik\") and
    // prefixing "/mnt/musik/". The file-name tooltip therefore reads "/mnt/musik/a.mp3", while the
    // field keeps the stored text.
    form.setPathResolver([](const std::string& stored) { return "/mnt/musik/" + stored.substr(9); });
    QSignalSpy shown(&form, &CTextView::recordShown);
    form.showRecord(&record);

    // The size is grouped with dots as thousands separators. The 65 seconds are shown as "01:05",
    // with the raw seconds in the tooltip.
    EXPECT_EQ(ctl<QLineEdit>(form, kDateigroesse)->text(), "1.234.567");
    EXPECT_EQ(ctl<QLineEdit>(form, kLaenge)->text(), "01:05");
    EXPECT_TRUE(ctl<QLineEdit>(form, kLaenge)->isReadOnly());
    EXPECT_TRUE(ctl<QCheckBox>(form, kVbr)->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>(form, kVbr)->isEnabled());
    EXPECT_EQ(ctl(form, kLaenge)->toolTip(), "65 Sekunden");
    EXPECT_EQ(ctl(form, kDateiname)->toolTip(), "/mnt/musik/a.mp3");
    EXPECT_EQ(ctl(form, kFrames)->toolTip(), "Anzahl der MP3-Frames");
    EXPECT_EQ(form.findChild<QLabel*>("label1009")->text(), "Titel");
    // recordShown fires once per showRecord and carries the shown record's pointer.
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.first().at(0).value<CListData*>(), &record);
}

TEST_F(TextViewTest, FrameCountOfRealFilesWithTheWarningColour)
{
    const std::string nine = rhtest::makeMp3(m_dir, "neun.mp3", {"-b", "64"}, 1.0);
    // Nine tag entries, including MCDI and UFID. The expected frame count "9" equals that number,
    // just as "6" does for the second file. The WAV file shows no count.
    rhtest::tagWithMutagen(nine, 3, {"TIT2=a", "TPE1=b", "TALB=c", "TRCK=1", "TYER=1999", "TCON=Rock", "TCOM=d",
                                     "MCDI=1", "UFID=1"});
    const std::string six = rhtest::makeMp3(m_dir, "sechs.mp3", {"-b", "64"}, 1.0);
    rhtest::tagWithMutagen(six, 3, {"TIT2=a", "TPE1=b", "TALB=c", "TRCK=1", "TYER=1999", "TCON=Rock"});
    const std::string wav = rhtest::makeWav(m_dir, "welle.wav", 1.0);

    struct Case {
        std::string path;
        // The cases trace the threshold. With the default 7, nine frames turn yellow and six do
        // not. Storing 0 turns six, the WAV file and even the empty form yellow.
        int warnSetting; // -1: not stored, the default 7 holds
        const char* frames;
        bool yellow;
        bool mcdiAndUfid;
    } cases[] = {
        {nine, -1, "9", true, true}, {six, -1, "6", false, false}, {six, 0, "6", true, false},
        {wav, -1, "", false, false}, {wav, 0, "", true, false},    {"", 0, "", true, false}, // no record
    };
    CTextView form;
    form.resize(1400, 260);
    auto* frames = ctl<CFrameCountEdit>(form, kFrames);
    for (const Case& c : cases) {
        // The setting is written or removed before each showRecord, so the colour reflects the
        // value in force when the record is shown.
        if (c.warnSetting < 0)
            rh::settings().deleteKey("Param_MP3", "WarnFrameCount");
        else
            rh::settings().writeInt("Param_MP3", "WarnFrameCount", c.warnSetting);
        CListData record = rhtest::recordOf(c.path);
        // The case with an empty path shows no record at all.
        form.showRecord(c.path.empty() ? nullptr : &record);
        const QColor colour = rhtest::backgroundOf(frames);
        EXPECT_EQ(frames->text(), c.frames) << c.path;
        EXPECT_EQ(colour == CFrameCountEdit::warningColour(), c.yellow) << c.path << " " << c.warnSetting;
        EXPECT_EQ(ctl<QCheckBox>(form, kMcdi)->isChecked(), c.mcdiAndUfid) << c.path;
        EXPECT_EQ(ctl<QCheckBox>(form, kUfid)->isChecked(), c.mcdiAndUfid) << c.path;
    }
}

TEST_F(TextViewTest, ClicksDoNotChangeMcdiAndUfid)
{
    const std::string path = rhtest::makeMp3(m_dir, "cd.mp3", {"-b", "64"}, 1.0);
    // Only MCDI is written, so the two boxes start in opposite states and each must keep its own.
    rhtest::tagWithMutagen(path, 3, {"MCDI=1"});
    CTextView form;
    // Shown so that the mouse clicks are delivered to the check boxes.
    form.show();
    CListData record = rhtest::recordOf(path);
    form.showRecord(&record);
    QSignalSpy changed(&form, &CTextView::recordChanged);
    auto* mcdi = ctl<QCheckBox>(form, kMcdi);
    auto* ufid = ctl<QCheckBox>(form, kUfid);
    ASSERT_TRUE(mcdi->isChecked());
    ASSERT_FALSE(ufid->isChecked());
    // The boxes only display tag facts: clicks change neither their state nor the record, and no
    // recordChanged is emitted.
    QTest::mouseClick(mcdi, Qt::LeftButton);
    QTest::mouseClick(ufid, Qt::LeftButton);
    EXPECT_TRUE(mcdi->isChecked());
    EXPECT_FALSE(ufid->isChecked());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(TextViewTest, LyricsButtonCopiesTheLyricsWhenTheSettingAllows)
{
    const std::string withLyrics = rhtest::makeMp3(m_dir, "lied.mp3", {"-b", "64"}, 1.0);
    // Line break and umlauts check that the lyrics reach the clipboard unchanged.
    rhtest::tagWithMutagen(withLyrics, 3, {"TIT2=Lied", "USLT=Zeile eins\nZeile zwei äöü"});
    const std::string without = rhtest::makeMp3(m_dir, "ohne.mp3", {"-b", "64"}, 1.0);
    rhtest::tagWithMutagen(without, 3, {"TIT2=Ohne"});
    CTextView form;
    // Shown because isVisible is false for children of a hidden window.
    form.show();
    auto* button = ctl<QPushButton>(form, kLyricsButton);
    CListData lied = rhtest::recordOf(withLyrics);
    CListData ohne = rhtest::recordOf(without);

    form.showRecord(&lied);
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->toolTip(), "Liedtext zur Zwischenablage kopieren");
    QTest::mouseClick(button, Qt::LeftButton);
    // The click puts the USLT text on the clipboard, where pasteLyrics reads it back.
    EXPECT_EQ(rh::pasteLyrics(), std::optional<std::string>("Zeile eins\nZeile zwei äöü"));

    // The button is shown only for a record with lyrics, never with no record, and not at all once
    // the lyrics-display setting is 0.
    form.showRecord(&ohne);
    EXPECT_FALSE(button->isVisible());
    form.showRecord(nullptr);
    EXPECT_FALSE(button->isVisible());
    rh::settings().set(rh::key::kAllgemeinLiedtextanzeige, 0);
    form.showRecord(&lied);
    EXPECT_FALSE(button->isVisible());
}

TEST_F(TextViewTest, UserFieldRowsSideBySide)
{
    {
        // With no user field enabled, the form adds no splitter height and keeps the first user
        // row hidden.
        CTextView plain;
        EXPECT_EQ(plain.extraSplitterHeight(), 0);
        EXPECT_FALSE(ctl(plain, kUser1)->isVisibleTo(&plain));
    }
    // User fields 1 and 3 are enabled with their own labels. Field 3 also gets a list width of 200
    // and one choice entry.
    rh::settings().set(rh::key::kUserUser1, 1);
    rh::settings().set(rh::key::kUserTextUser1, "Quelle");
    rh::settings().set(rh::key::kUserUser3, 1);
    rh::settings().set(rh::key::kUserTextUser3, "Ort");
    rh::settings().set(rh::key::kUserCBUser3, 200);
    rh::settings().addChoiceEntry(rh::kCbUser3, "Berlin");
    CTextView form;
    // With both enabled fields laid out side by side, the form asks for 32 extra splitter pixels.
    EXPECT_EQ(form.extraSplitterHeight(), 32);
    auto* label1 = ctl<QLabel>(form, 1349);
    auto* list1 = ctl<CMyComboBox>(form, kUser1);
    auto* label3 = ctl<QLabel>(form, 1352);
    auto* list3 = ctl<CMyComboBox>(form, kUser3);
    EXPECT_EQ(label1->text(), "Quelle");
    EXPECT_TRUE(list1->isVisibleTo(&form));
    EXPECT_FALSE(ctl(form, kUser2)->isVisibleTo(&form));
    // Layout arithmetic: the label sits at x 5 and its list 5 pixels to its right, 4 pixels
    // higher. The next label starts 30 pixels after that list, because the disabled field 2 takes
    // no room.
    EXPECT_EQ(label1->x(), 5);
    EXPECT_EQ(list1->x(), label1->x() + label1->width() + 5);
    EXPECT_EQ(list1->y(), label1->y() - 4);
    EXPECT_EQ(label3->x(), list1->x() + list1->width() + 30); // row 2 takes no space
    EXPECT_EQ(list3->width(), 200);

    CListData record = rhtest::recordOf("/musik/a.mp3");
    // "berlin" matches the stored entry regardless of case. Index 0 is the empty entry, and
    // choosing it stores an empty string.
    record.setUser3("berlin");
    form.showRecord(&record);
    EXPECT_EQ(list3->currentText(), "Berlin");
    list3->setCurrentIndex(0);
    EXPECT_EQ(record.user3(), "");
}

} // namespace
