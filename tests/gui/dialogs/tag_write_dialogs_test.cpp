// "Schreiben von Audio-Metadaten (MP3-Tags)", "Schreiben / Entfernen von Liedtexten (LYRICS)" and
// "Bildgröße reduzieren", driven offscreen against real MP3 files.
#include "gui/dialogs/audio/DlgWriteMP3Lyrics.h"
#include "gui/dialogs/audio/DlgWriteMP3Tags.h"
#include "gui/dialogs/pictures/DlgBildgroesseReduzieren.h"
#include "gui/widgets/Regler.h"
#include "gui/widgets/RowScopeBox.h"

#include "DialogTestSupport.h"
#include "FileOpsDialogFixtures.h"
#include "gui/GuiTestSupport.h"
#include "support/AudioFixtures.h"
#include "support/RecordRows.h"

#include "core/audio/ReaderPool.h"
#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

using rhtest::qs;
using rhtest::readFile;

namespace {

using rhtest::FakeErrorList;
using rhtest::Rows;

// Reads the title back from the file through a reader pool with one worker, so the checks see what
// the file really holds. A failed or unreadable read gives "<unlesbar>", which none of the
// expected titles match.
std::string titleOf(const std::string& path)
{
    rh::ReaderPool::Options options;
    options.workers = 1;
    rh::ReaderPool pool(options);
    const auto a = pool.call({rh::ReaderOp::Mp3Record, path});
    return a && a->ok ? a->fields.titel : "<unlesbar>";
}

// A picture file of one colour in the folder; its path.
std::string pictureFile(const rhtest::TempDir& dir, const std::string& name, int width, int height,
                        QImage::Format format, Qt::GlobalColor colour)
{
    // One colour fills the whole image, and Qt picks the file format from the name's extension. A
    // failed save is only an EXPECT failure, so the path is returned either way.
    QImage image(width, height, format);
    image.fill(colour);
    const std::string path = dir.file(name);
    EXPECT_TRUE(image.save(qs(path)));
    return path;
}

} // namespace

TEST(WriteMp3TagsDialog, WritesTheTickedFieldsAndListsWhatFailed)
{
    const rhtest::ScopedSettings settings;
    // Album writing is switched off in the settings, which the unticked Album box below reflects.
    rh::settings().set(rh::key::kWriteMp3TagsMitAlbum, 0);
    rhtest::TempDir dir;
    const std::string good = rhtest::makeMp3(dir, "gut.mp3", {"-b", "64"}, 0.3);
    // A byte copy of the good file, then made read-only with mode 0444, so writing to that row is
    // expected to fail and show up in the error list.
    const std::string readOnly = dir.write("nurlesen.mp3", readFile(good));
    ::chmod(readOnly.c_str(), 0444);
    Rows rows;
    rows.add(good, "Müller", "Grüße – 東京", "Album");
    rows.add(readOnly, "Müller", "Titel");
    FakeErrorList errors;
    CDlgWriteMP3Tags dlg(rows.rows(0), errors);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Schreiben von Audio-Metadaten (MP3-Tags)"));
    EXPECT_TRUE(dlg.fieldBox(rh::TagWriteField::Titel)->isChecked());
    EXPECT_FALSE(dlg.fieldBox(rh::TagWriteField::Album)->isChecked());
    EXPECT_TRUE(dlg.fieldBox(rh::TagWriteField::User1)->isHidden()); // user field 1 is switched off
    EXPECT_EQ(dlg.fieldBox(rh::TagWriteField::CoInterpret)->text(), QStringLiteral("CO-Interpret"));
    EXPECT_FALSE(dlg.reduceButton()->isEnabled());

    // Nothing ticked and no picture: 325, nothing written.
    for (const rh::TagWriteFieldInfo& info : rh::tagWriteFieldTable())
        dlg.fieldBox(info.field)->setChecked(false);
    // The helper answers the next message box with OK and puts its text into seen.
    QString seen;
    rhtest::answerMessageBox(QStringLiteral("OK"), &seen);
    dlg.write();
    EXPECT_EQ(seen, qs(rh::loadString(325)));
    EXPECT_EQ(titleOf(good), "");

    dlg.fieldBox(rh::TagWriteField::Titel)->setChecked(true);
    // With auto-close off the dialog stays open after a write that succeeded, which the visibility
    // check below relies on.
    dlg.autoCloseBox()->setChecked(false);
    dlg.write();
    // The title with a dash and CJK characters must come back unchanged from the file's tag.
    EXPECT_EQ(titleOf(good), "Grüße – 東京");
    EXPECT_TRUE(dlg.wroteAny());
    // Only the read-only file is listed, with a reason that is not empty; the good file is written
    // even though the other one fails.
    EXPECT_EQ(errors.title, "Die folgenden Dateien konnten nicht geschrieben werden.");
    EXPECT_EQ(errors.paths, std::vector<std::string> {readOnly});
    ASSERT_EQ(errors.reasons.size(), 1u);
    EXPECT_FALSE(errors.reasons[0].empty());
    EXPECT_TRUE(dlg.isVisible());
    // After writing, the row's stored size matches the size the file now has on disk.
    EXPECT_EQ(rows.RecordRows::rows()[0]->m_nDateigroesse, static_cast<int32_t>(readFile(good).size()));
    // The ticks are stored for the next time.
    EXPECT_EQ(rh::settings().get(rh::key::kWriteMp3TagsMitTitel), 1);
    // Interpret was unticked by the loop and never ticked again, so 0 is stored; Titel was ticked
    // again, so 1 is stored.
    EXPECT_EQ(rh::settings().get(rh::key::kWriteMp3TagsMitInterpret), 0);
    EXPECT_EQ(rh::settings().get(rh::key::kWriteMp3TagsAutoClose), 0);
}

TEST(WriteMp3TagsDialog, PictureFactsAndRemovingPictures)
{
    const rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    const std::string picture = pictureFile(dir, "bild.png", 300, 200, QImage::Format_RGB32, Qt::blue);
    Rows rows;
    FakeErrorList errors;
    CDlgWriteMP3Tags dlg(rows.rows(0), errors);
    // Choosing a picture fills in its dimensions as width*height, fills in a size text, and
    // enables the reduce button.
    dlg.setPictureFile(qs(picture));
    EXPECT_EQ(dlg.dimensionField()->text(), QStringLiteral("300*200"));
    EXPECT_FALSE(dlg.sizeField()->text().isEmpty());
    EXPECT_TRUE(dlg.reduceButton()->isEnabled());
    // Ticking "remove pictures" clears and disables the picture field and disables reduce as well.
    dlg.removePicturesBox()->setChecked(true);
    EXPECT_TRUE(dlg.pictureField()->text().isEmpty());
    EXPECT_FALSE(dlg.pictureField()->isEnabled());
    EXPECT_FALSE(dlg.reduceButton()->isEnabled());
}

TEST(WriteMp3LyricsDialog, AsksBeforeRemovingAndRefusesAnEmptyText)
{
    const rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    const std::string mp3 = rhtest::makeMp3(dir, "a.mp3", {"-b", "64"}, 0.3);
    // The file gets a lyrics frame before the dialog opens, so the dialog has text to show from
    // the start.
    rhtest::tagWithMutagen(mp3, 3, {"USLT=alte Zeile"});
    Rows rows;
    rows.add(mp3, "A", "T");
    FakeErrorList errors;
    CDlgWriteMP3Lyrics dlg(rows.rows(1), errors);
    EXPECT_EQ(dlg.textField()->toPlainText(), QStringLiteral("alte Zeile")); // the one selected row's lyrics
    EXPECT_TRUE(dlg.autoCloseBox()->isChecked());

    dlg.textField()->clear();
    QString seen;
    rhtest::answerMessageBox(QStringLiteral("OK"), &seen);
    // Writing with an empty text and removal not ticked only brings up message 351.
    dlg.write();
    EXPECT_EQ(seen, qs(rh::loadString(351)));

    dlg.removeBox()->setChecked(true);
    EXPECT_FALSE(dlg.textField()->isEnabled());
    const std::string before = readFile(mp3);
    // Answering "&Nein" to the removal question must leave the file byte for byte as it was.
    rhtest::answerMessageBox(QStringLiteral("&Nein"), &seen);
    dlg.write();
    EXPECT_EQ(seen, qs(rh::tr(429, 1)));
    EXPECT_EQ(readFile(mp3), before);

    dlg.removeBox()->setChecked(false);
    dlg.textField()->setPlainText(QString::fromUtf8("neue Zeile äöü\nzweite"));
    // Auto-close was checked as on by default, so a write that succeeds accepts the dialog.
    dlg.write();
    EXPECT_TRUE(dlg.wroteAny());
    EXPECT_EQ(dlg.result(), QDialog::Accepted); // closed by itself
    // A new dialog on the same row reads the text back from the file, which shows that the line
    // break and the umlauts were stored.
    CDlgWriteMP3Lyrics again(rows.rows(1), errors);
    EXPECT_EQ(again.textField()->toPlainText(), QString::fromUtf8("neue Zeile äöü\nzweite"));
}

TEST(BildgroesseReduzierenDialog, HeightEstimateAndSave)
{
    const rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    const std::string picture = pictureFile(dir, "gross.png", 1000, 750, QImage::Format_ARGB32, Qt::transparent);
    CDlgBildgroesseReduzieren dlg(picture);
    // With no stored settings the width starts at 450 and the quality at 80. The height keeps the
    // picture's ratio: 450*750/1000 = 337.5, and the field shows 337, so the fraction is dropped.
    EXPECT_EQ(dlg.widthRegler()->position(), 450);
    EXPECT_EQ(dlg.qualityRegler()->position(), 80);
    EXPECT_EQ(dlg.heightField()->text(), QStringLiteral("337"));
    EXPECT_FALSE(dlg.sizeField()->text().isEmpty());
    dlg.widthRegler()->setPosition(200);
    // The save prompt answers with a name that has no extension; the dialog adds ".jpg", as
    // picturePath shows.
    dlg.setSaveAnswer(dir.file("klein"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.picturePath(), dir.file("klein.jpg"));
    QImage saved(qs(dlg.picturePath()));
    // At width 200 the height is 200*750/1000 = 150, and the chosen width is stored for the next
    // time.
    EXPECT_EQ(saved.size(), QSize(200, 150));
    EXPECT_EQ(rh::settings().get(rh::key::kBildReduktionDimension), 200);
}

// The question about an existing file is asked for the name the picture really gets: "cover"
// typed, "cover.jpg" exists. "Nein" keeps the file and the dialog open, "Ja" replaces it.
TEST(BildgroesseReduzierenDialog, AsksAboutTheFinalNameBeforeReplacing)
{
    const rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    const std::string picture = pictureFile(dir, "gross.png", 400, 300, QImage::Format_RGB32, Qt::blue);
    // An existing file with known content, so the test can tell whether it was overwritten.
    const std::string cover = dir.write("cover.jpg", "das Titelbild des Benutzers");

    CDlgBildgroesseReduzieren dlg(picture);
    dlg.setSaveAnswer(dir.file("cover"));
    QString asked;
    rhtest::answerMessageBox(QStringLiteral("Nein"), &asked);
    dlg.accept();
    // Refusing leaves the dialog not accepted and the file's content unchanged.
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_NE(asked.toStdString().find(cover), std::string::npos) << asked.toStdString();
    EXPECT_EQ(readFile(cover), "das Titelbild des Benutzers");

    rhtest::answerMessageBox(QStringLiteral("Ja"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.picturePath(), cover);
    // After "Ja" the file is replaced by a picture whose width is the current width slider
    // position.
    EXPECT_EQ(QImage(qs(cover)).width(), dlg.widthRegler()->position());
}
