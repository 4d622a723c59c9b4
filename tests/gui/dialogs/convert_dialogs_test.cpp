// "Audiodateien konvertieren", its tag options and the progress window, driven offscreen with
// a stand-in encoder.
#include "gui/dialogs/convert/DlgMP3Encoder.h"
#include "gui/dialogs/convert/DlgMP3EncoderBatchKonvert.h"
#include "gui/dialogs/convert/DlgMP3EncoderOptionen.h"
#include "gui/dialogs/convert/EncoderSlider.h"
#include "gui/frame/DlgHtmlView.h"
#include "gui/widgets/RowScopeBox.h"

#include "DialogTestSupport.h"
#include "FileOpsDialogFixtures.h"
#include "gui/GuiTestSupport.h"
#include "support/AudioFixtures.h"
#include "support/FakeEncoder.h"
#include "support/RecordRows.h"

#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/convert/EncoderArguments.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextBrowser>
#include <QFocusEvent>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using rhtest::qs;

namespace {

using rhtest::FakeErrorList;
using rhtest::Rows;

// Turns the dialog's current controls into the encoder's argument list for a WAV source, so the
// tests can check a control state by the arguments it produces.
std::vector<std::string> argumentsOf(const CDlgMP3Encoder& dlg)
{
    return rh::encoderArguments(dlg.settingsFromControls(), rh::SourceKind::Wav, {});
}

} // namespace

TEST(MP3EncoderDialog, DefaultsLabelsAndEnabling)
{
    const rhtest::ScopedSettings settings;
    // This is set before the dialog is built; the directory edit takes its text from this setting.
    rh::settings().set(rh::key::kMp3EncoderVerzeichnis, "/musik/neu");
    Rows rows;
    rows.add("/m/a.mp3", "A", "T");
    FakeErrorList errors;
    // With no row selected, the scope box starts on all rows.
    CDlgMP3Encoder dlg(rows.rows(0), errors);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Audiodateien konvertieren");
    EXPECT_TRUE(dlg.scopeBox()->allRowsButton()->isChecked());
    EXPECT_TRUE(dlg.typeButton(rh::OutputType::Bitrate)->isChecked());
    EXPECT_EQ(dlg.qualityCombo()->currentText(), "Standard");
    EXPECT_EQ(dlg.bitRateSlider()->valueLabel()->text(), "128 kbit / sec");
    EXPECT_EQ(dlg.vbrSlider()->valueLabel()->text(), "80 %");
    EXPECT_EQ(dlg.volumeSlider()->valueLabel()->text(), "0");
    EXPECT_EQ(dlg.highPassSlider()->valueLabel()->text(), "700 Hz");
    EXPECT_EQ(dlg.lowPassSlider()->valueLabel()->text(), "10000 Hz");
    EXPECT_TRUE(dlg.highPassBox()->isChecked());
    EXPECT_EQ(dlg.vbrModeCombo()->currentText(), "Standard");
    EXPECT_EQ(dlg.threadsBox()->value(), 3);
    EXPECT_FALSE(dlg.logBox()->isChecked());
    EXPECT_EQ(dlg.directoryEdit()->text(), "/musik/neu");
    // The defaults give quality "Standard" as -q 5 and 128 kbit as --abr 128. No filter arguments
    // appear while the filter mode is "Standard".
    EXPECT_EQ(argumentsOf(dlg), (std::vector<std::string> {"-q", "5", "--abr", "128", "--nohist", "-S",
                                                           "--strictly-enforce-ISO", "--add-id3v2", "--ignore-tag-errors"}));

    EXPECT_TRUE(dlg.bitRateGroup()->isEnabled());
    EXPECT_FALSE(dlg.vbrGroup()->isEnabled());
    // The high-pass slider stays disabled while the filter mode is "Standard". Choosing the custom
    // mode enables it together with the low-pass box.
    EXPECT_FALSE(dlg.highPassSlider()->isEnabled()); // filter "Standard"
    dlg.filterButton(rh::FilterMode::Custom)->click();
    EXPECT_TRUE(dlg.highPassSlider()->isEnabled());
    EXPECT_TRUE(dlg.lowPassBox()->isEnabled());

    dlg.typeButton(rh::OutputType::Quality)->click();
    EXPECT_FALSE(dlg.bitRateGroup()->isEnabled());
    EXPECT_TRUE(dlg.vbrGroup()->isEnabled());
    dlg.vbrSlider()->slider()->setValue(9);
    EXPECT_EQ(dlg.vbrSlider()->valueLabel()->text(), "100 %"); // the label follows at once
    dlg.volumeSlider()->slider()->setValue(0);
    EXPECT_EQ(dlg.volumeSlider()->valueLabel()->text(), "-9");
    // The filter frequencies are passed in kHz with three decimals: 700 Hz becomes 0.700 and 10000
    // Hz becomes 10.000. VBR slider value 9 (shown as 100 %) becomes -V 0, and volume value 0
    // (shown as -9) becomes --scale 0.1.
    EXPECT_EQ(argumentsOf(dlg), (std::vector<std::string> {"-q", "5", "--vbr-old", "-V", "0", "--scale", "0.1",
                                                           "--highpass", "0.700", "--lowpass", "10.000", "--nohist",
                                                           "-S", "--strictly-enforce-ISO", "--add-id3v2",
                                                           "--ignore-tag-errors"}));

    // WAV output disables volume, filter and tag options. The high-pass slider goes disabled too,
    // even though the filter mode is still custom.
    dlg.typeButton(rh::OutputType::Wav)->click();
    EXPECT_FALSE(dlg.volumeGroup()->isEnabled());
    EXPECT_FALSE(dlg.filterGroup()->isEnabled());
    EXPECT_FALSE(dlg.tagOptionsButton()->isEnabled());
    EXPECT_FALSE(dlg.highPassSlider()->isEnabled());

    dlg.threadsBox()->setValue(40);
    // The spin box shows 40, but the settings taken from the controls cap it at 16.
    EXPECT_EQ(dlg.settingsFromControls().threads, 16);

    QTest::mouseClick(dlg.helpButton(), Qt::LeftButton);
    ASSERT_TRUE(dlg.helpWindow());
    EXPECT_EQ(dlg.helpWindow()->windowTitle(), qs(rh::loadString(401)));
    EXPECT_TRUE(dlg.helpWindow()->browser()->toPlainText().contains("Ausgabeverzeichnis"));
    // Owned by the dialog, so a modal dialog neither hides it nor blocks it.
    EXPECT_EQ(dlg.helpWindow()->parentWidget(), &dlg);
    // The help window's native window is transient for the dialog's, which keeps it above the
    // dialog.
    EXPECT_EQ(dlg.helpWindow()->windowHandle()->transientParent(), dlg.windowHandle());
    dlg.helpWindow()->close();
}

TEST(MP3EncoderDialog, OutputFolderChecks)
{
    const rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    Rows rows;
    rows.add(dir.write("a.wav", "w"), "A", "T");
    FakeErrorList errors;
    CDlgMP3Encoder dlg(rows.rows(0), errors);
    dlg.show();

    QString seen;
    // A text of spaces counts as no folder: message 344 appears and the dialog stays open. The
    // answer is armed before accept(), because accept() opens the box modally and does not return
    // until it closes.
    dlg.directoryEdit()->setText("  ");
    rhtest::answerMessageBox("OK", &seen);
    dlg.accept();
    EXPECT_EQ(seen, qs(rh::loadString(344)));
    EXPECT_TRUE(dlg.isVisible());

    const std::string missing = dir.file("neu/tiefer");
    dlg.directoryEdit()->setText(qs(missing));
    rhtest::answerMessageBox("Nein", &seen);
    // Refusing to create the missing folder leaves the disk untouched. The path is still stored in
    // the settings.
    dlg.accept();
    EXPECT_EQ(seen, qs(rh::loadString(343)));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(rh::settings().get(rh::key::kMp3EncoderVerzeichnis), missing); // taken over all the same

    // The file "datei" stands where a folder would be needed, so creating "datei/unter" fails.
    dir.write("datei", "x");
    dlg.directoryEdit()->setText(qs(dir.file("datei/unter")));
    QString refused;
    // "Yes" to the creation question leads to a second box that refuses. Its answer is armed only
    // after the click, because the first answerMessageBox would otherwise seize the question box.
    rhtest::whenModalOpens([&](QWidget* question) {
        static_cast<QMessageBox*>(question)->button(QMessageBox::Yes)->click();
        QTimer::singleShot(50, [&] { rhtest::answerMessageBox("OK", &refused); });
    });
    dlg.accept();
    EXPECT_EQ(refused, qs(rh::tr(345, dir.file("datei/unter"))));
    EXPECT_TRUE(dlg.isVisible());
}

TEST(MP3EncoderDialog, ConvertsTheScopeAndListsWhatCouldNotBeConverted)
{
    const rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    const rhtest::FakeEncoder fake(dir, rhtest::FakeMode::CopyFile, rhtest::makeMp3(dir, "f.mp3", {"-b", "64"}, 0.3), 0.1);
    rh::settings().set(rh::key::kMp3EncoderProgramm, fake.path());
    Rows rows;
    // Of the three sources, b.wma is the only one reported as not converted. The others arrive in
    // the output folder as MP3 files.
    rows.add(dir.write("q/a.wav", "w"), "A", "T");
    rows.add(dir.write("q/b.wma", "w"), "A", "T");
    rows.add(dir.write("q/c.mp3", "w"), "A", "T");
    FakeErrorList errors;
    CDlgMP3Encoder dlg(rows.rows(0), errors);
    dlg.show();
    const std::string out = dir.file("aus");
    dlg.directoryEdit()->setText(qs(out));
    // This answer creates the missing output folder. The progress window then runs without further
    // input and closes on its own.
    rhtest::answerMessageBox("Ja"); // create the folder; the progress window then runs by itself
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(fs::exists(out + "/a.mp3"));
    EXPECT_TRUE(fs::exists(out + "/c.mp3"));
    EXPECT_EQ(errors.title, std::string(rh::loadString(346)));
    EXPECT_EQ(errors.paths, std::vector<std::string> {dir.file("q/b.wma")});
}

// A cancelled job says how many files were converted; while "abbrechen?" is open no further
// file starts, so "Ja" cancels the rest.
TEST(MP3EncoderDialog, ACancelledJobSaysHowManyWereConverted)
{
    const rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    const rhtest::FakeEncoder fake(dir, rhtest::FakeMode::CopyFile, rhtest::makeMp3(dir, "f.mp3", {"-b", "64"}, 0.3), 0.3);
    rh::settings().set(rh::key::kMp3EncoderProgramm, fake.path());
    Rows rows;
    for (const char* name : {"a", "b", "c", "d"})
        rows.add(dir.write(std::string("q/") + name + ".wav", "w"), "A", name);
    FakeErrorList errors;
    CDlgMP3Encoder dlg(rows.rows(0), errors);
    dlg.show();
    const std::string out = dir.file("aus");
    fs::create_directories(out);
    dlg.directoryEdit()->setText(qs(out));
    // With one thread, the files run one after the other, so cancelling leaves at least one
    // unconverted.
    dlg.threadsBox()->setValue(1);
    QString question;
    QString closing;
    // The first modal window is the progress window. Once its first file has started, reject()
    // opens the "abbrechen?" question modally. The timer armed just before fires inside that
    // question's event loop and answers "Ja" after 800 ms. After reject() returns, the closing
    // message is answered with OK.
    rhtest::whenModalOpens([&](QWidget* w) {
        auto* batch = qobject_cast<CDlgMP3EncoderBatchKonvert*>(w);
        ASSERT_NE(batch, nullptr);
        ASSERT_TRUE(rhtest::waitUntil([&] { return batch->list()->count() == 1; }));
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            question = box->text();
            // The running file ends while the question is open; nothing may follow it.
            QTest::qWait(800);
            box->button(QMessageBox::Yes)->click();
        });
        batch->reject();
        rhtest::answerMessageBox("OK", &closing);
    });
    dlg.accept();
    EXPECT_EQ(question, qs(rh::loadString(355)));
    size_t converted = 0;
    for (const auto& entry : fs::directory_iterator(out))
        converted += entry.path().extension() == ".mp3" ? 1 : 0;
    EXPECT_LT(converted, 4u);
    // The closing text is built from the number of MP3 files actually found in the output folder
    // and the total of 4, plus a period.
    EXPECT_EQ(closing, qs(rh::cancelledConversionText(static_cast<int>(converted), 4) + "."));
    // Cancelled files are not reported as failures.
    EXPECT_TRUE(errors.paths.empty());
}

TEST(MP3EncoderBatchWindow, ShowsStartedFilesAndCancelsAfterAsking)
{
    const rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    const rhtest::FakeEncoder fake(dir, rhtest::FakeMode::Hang);
    fs::create_directories(dir.file("aus"));
    rh::ConversionJob job;
    job.threads = 2;
    for (int i = 0; i < 5; ++i)
        job.entries.push_back({dir.write("q/s" + std::to_string(i) + ".wav", std::string(5000, 'x')),
                               dir.file("aus/s" + std::to_string(i) + ".MP3"), {"--tt", std::to_string(i)}, {}});
    // In Hang mode the fake encoder never finishes. With two threads, exactly two of the five
    // entries start, and the list shows them.
    CDlgMP3EncoderBatchKonvert window(std::move(job), fake.path());
    window.show();
    ASSERT_TRUE(rhtest::waitUntil([&] { return window.list()->count() == 2; }));
    EXPECT_FALSE(window.hintLabel()->isVisible());
    EXPECT_EQ(window.totalBar()->maximum(), 5);
    ASSERT_TRUE(rhtest::waitUntil([&] { return window.itemBar(0)->value() == 100; })); // stdin read to its end

    // "Nein" to the question keeps the window open, and no cancel is requested.
    rhtest::answerMessageBox("Nein");
    window.reject();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.runner().cancelRequested());

    QString seen;
    // "Ja" shows hint 354. The window then closes by itself as rejected, no third file starts, and
    // nothing reaches the output folder.
    rhtest::answerMessageBox("Ja", &seen);
    window.reject();
    EXPECT_EQ(seen, qs(rh::loadString(355)));
    EXPECT_TRUE(window.hintLabel()->isVisible());
    EXPECT_EQ(window.hintLabel()->text(), qs(rh::loadString(354)));
    ASSERT_TRUE(rhtest::waitUntil([&] { return !window.isVisible(); }));
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(window.list()->count(), 2); // nothing more was started
    EXPECT_TRUE(fs::is_empty(dir.file("aus")));
    EXPECT_TRUE(window.failures().empty());
}

TEST(MP3EncoderOptionen, TypedTextsBecomeFixedTextsAndOkStoresEveryField)
{
    const rhtest::ScopedSettings settings;
    // Each field is stored as "number|fixed text". Album "3|Altes Album" gives three entries with
    // that text current, and Titel "2|" gives index 1. A missing key, such as Genre, gives index 0
    // and is written back as "1|".
    rh::settings().writeString("MP3_Encoder_Optionen", "Tag_Album", "3|Altes Album");
    rh::settings().writeString("MP3_Encoder_Optionen", "Tag_Titel", "2|");
    // Ticking user field 2 and naming it makes its combo visible. User field 1, never enabled,
    // stays hidden.
    rh::settings().set(rh::key::kUserUser2, 1);
    rh::settings().set(rh::key::kUserTextUser2, "Stimmung");
    CDlgMP3EncoderOptionen dlg;
    dlg.show();
    QComboBox* album = dlg.combo(rh::TagField::Album);
    EXPECT_EQ(album->count(), 3);
    EXPECT_EQ(album->currentText(), "Altes Album");
    EXPECT_EQ(dlg.combo(rh::TagField::Titel)->currentIndex(), 1);
    EXPECT_EQ(dlg.combo(rh::TagField::Genre)->currentIndex(), 0); // missing key: "<ohne Eintrag>"
    EXPECT_FALSE(dlg.combo(rh::TagField::User1)->isVisible());
    EXPECT_TRUE(dlg.combo(rh::TagField::User2)->isVisible());

    album->lineEdit()->setText("  Grüße \"live\"  ");
    QFocusEvent leaving(QEvent::FocusOut);
    // Leaving the edit fixes the typed text: the outer spaces are trimmed and the quotes are kept.
    // It takes the place of the old fixed text, so the count stays 3.
    QApplication::sendEvent(album->lineEdit(), &leaving);
    EXPECT_EQ(album->count(), 3); // the fixed text replaced the old one
    EXPECT_EQ(album->currentText(), "Grüße \"live\"");

    // OK writes every field, including Genre, which was never touched in this test.
    dlg.accept();
    EXPECT_EQ(rh::settings().getString("MP3_Encoder_Optionen", "Tag_Album", ""), "3|Grüße \"live\"");
    EXPECT_EQ(rh::settings().getString("MP3_Encoder_Optionen", "Tag_Titel", ""), "2|");
    EXPECT_EQ(rh::settings().getString("MP3_Encoder_Optionen", "Tag_Genre", ""), "1|");
}
