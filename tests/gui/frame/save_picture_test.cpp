// "Bild als Bilddatei speichern ...": offered only while the one marked row's file holds a
// picture, and writes that picture as the file the user names.
#include "core/audio/PictureFiles.h"
#include "core/audio/ReaderPool.h"
#include "core/base/CommandIds.h"
#include "gui/frame/MainFrame.h"
#include "gui/listview/MyListView.h"

#include "gui/GuiTestSupport.h"
#include "support/AudioFixtures.h"

#include <QAction>
#include <QFileDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool enabledSoon(QAction* action, bool wanted)
{
    for (int i = 0; i < 200 && action->isEnabled() != wanted; ++i)
        QTest::qWait(10);
    return action->isEnabled() == wanted;
}

TEST(SavePictureCommand, OfferedForARowWithAPictureAndWritesIt)
{
    rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    const std::string mp3 = rhtest::makeMp3(dir, "lied.mp3", {"-b", "64"}, 0.3);
    rhtest::tagWithMutagen(mp3, 3, {"APIC=1"});
    const std::string plain = rhtest::makeMp3(dir, "ohne.mp3", {"-b", "64"}, 0.3);
    rh::MainFrame frame;
    for (const std::string& path : {mp3, plain})
        frame.document().setDisplayed(frame.document().appendRecord(std::make_unique<CListData>(path)), true);
    frame.listView()->setRowCount(frame.document().displayedCount());
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QAction* save = frame.commandAction(rh::cmd::SavePicture);
    ASSERT_NE(save, nullptr);

    frame.listView()->setSelection({1}, 1);
    frame.listView()->selectionSettled(); // a selection made in code reports itself
    EXPECT_TRUE(enabledSoon(save, false));
    frame.listView()->setSelection({0, 1}, 0);
    frame.listView()->selectionSettled(); // a selection made in code reports itself
    EXPECT_TRUE(enabledSoon(save, false)); // two rows
    frame.listView()->setSelection({0}, 0);
    frame.listView()->selectionSettled(); // a selection made in code reports itself
    ASSERT_TRUE(enabledSoon(save, true));

    const std::string target = dir.file("Cover.bild");
    QString proposed;
    rhtest::whenModalOpens([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->selectedFiles().value(0);
        dialog->selectFile(QString::fromStdString(target));
        static_cast<QDialog*>(dialog)->accept();
    });
    frame.runCommand(rh::cmd::SavePicture);
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/lied.png")) || proposed.endsWith(QStringLiteral("/lied.jpg")))
        << proposed.toStdString();
    const auto picture = rh::firstEmbeddedPicture(mp3, rh::sharedReaderPool());
    ASSERT_TRUE(picture);
    EXPECT_EQ(rhtest::readFile(target), picture->data);
}

} // namespace
