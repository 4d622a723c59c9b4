// The lyrics window over real MP3 files, and the private lyrics clipboard format.
#include "gui/tools/DlgLiedtext.h"
#include "gui/tools/LyricsClipboard.h"

#include "gui/GuiTestSupport.h"
#include "support/AudioFixtures.h"

#include "core/catalogue/ListData.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(LyricsWindow, ShowsTheLyricsOfTheRecordAndTheirSize)
{
    rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    const std::string lied = rhtest::makeMp3(dir, "lied.mp3", {"-b", "64"}, 1.0);
    rhtest::tagWithMutagen(lied, 3, {"TIT2=Lied", "USLT=Zeile eins\nZeile zwei äöü"});
    const std::string ohne = rhtest::makeMp3(dir, "ohne.mp3", {"-b", "64"}, 1.0);
    rhtest::tagWithMutagen(ohne, 3, {"TIT2=Ohne"});

    CDlgLiedtext window;
    EXPECT_EQ(window.windowTitle(), "Liedtextfenster");
    EXPECT_EQ(window.textField()->objectName(), "ctl1365");
    EXPECT_TRUE(window.textField()->isReadOnly());
    // A project made elsewhere: the stored paths reach the files through the resolver.
    window.setPathResolver([&dir](const std::string& stored) { return dir.file(stored.substr(stored.rfind('\\') + 1)); });

    // The resolver keeps only what follows the last backslash, so "D:\\Lieder\\lied.mp3" is read
    // from dir.file("lied.mp3") in the temporary folder.
    CListData withLyrics("D:\\Lieder\\lied.mp3");
    window.showRecord(&withLyrics);
    EXPECT_EQ(window.textField()->toPlainText(), QStringLiteral("Zeile eins\nZeile zwei äöü"));
    // Counted as 10 bytes for "Zeile eins", 1 for the newline, 11 for "Zeile zwei " and 3 × 2 for
    // the umlauts: 10 + 1 + 11 + 6 = 28.
    EXPECT_EQ(window.sizeText(), "28"); // UTF-8 bytes: the umlauts take two each

    CListData without("D:\\Lieder\\ohne.mp3");
    window.showRecord(&without);
    EXPECT_EQ(window.textField()->toPlainText(), "");
    // A file without lyrics gives "0", while no record at all gives an empty size, so the two
    // cases stay apart.
    EXPECT_EQ(window.sizeText(), "0");

    // A record with text is shown first, so the null record must actively clear the field rather
    // than find it already empty.
    window.showRecord(&withLyrics);
    window.showRecord(nullptr);
    EXPECT_EQ(window.textField()->toPlainText(), "");
    EXPECT_EQ(window.sizeText(), "");
    EXPECT_EQ(window.windowTitle(), "Liedtextfenster");
}

TEST(LyricsClipboard, CopyingKeepsTheOtherFormats)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard takes ownership of this QMimeData through setMimeData, so the test does not
    // delete it.
    auto* start = new QMimeData;
    start->setText("Hallo");
    start->setData("application/x-andere", QByteArray("\x01\x02", 2));
    clipboard->setMimeData(start);

    ASSERT_TRUE(rh::copyLyrics("erste"));
    // The second copy must replace the first lyrics payload while the text and the foreign format
    // stay on the clipboard.
    ASSERT_TRUE(rh::copyLyrics("zweite äöü €"));
    const QMimeData* now = clipboard->mimeData();
    EXPECT_EQ(now->text(), "Hallo");
    EXPECT_EQ(now->data("application/x-andere"), QByteArray("\x01\x02", 2));
    // The private format holds the UTF-8 bytes followed by one terminating NUL byte.
    EXPECT_EQ(now->data(rh::kLyricsClipboardFormat), QByteArray("zweite äöü €").append('\0'));
    EXPECT_EQ(rh::pasteLyrics(), std::optional<std::string>("zweite äöü €"));
}

TEST(LyricsClipboard, PlainTextIsNoLyrics)
{
    // Plain text alone, and an empty clipboard, both read back as no lyrics.
    QGuiApplication::clipboard()->setText("nur Text");
    EXPECT_EQ(rh::pasteLyrics(), std::nullopt);
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(rh::pasteLyrics(), std::nullopt);
}

} // namespace

TEST(LyricsWindow, EscClosesItAsOtherToolWindows)
{
    rhtest::ScopedSettings settings;
    auto* window = new CDlgLiedtext;
    // Delete-on-close plus the QPointer lets the test see whether Esc really closed the window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<CDlgLiedtext> alive(window);
    window->show();
    window->textField()->setFocus();
    QTest::keyClick(window->textField(), Qt::Key_Escape);
    // The deletion after closing is a posted deferred-delete event; sending those events now runs
    // it before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "the window is still there after Esc";
    // Removes the window if Esc left it alive; if it is already gone, this deletes a null pointer,
    // which does nothing.
    delete alive.data();
}
