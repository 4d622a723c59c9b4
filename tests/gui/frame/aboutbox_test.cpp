// The information box: version, settings file, system, and the link that closes it.
#include "gui/frame/AboutBox.h"

#include "gui/GuiTestSupport.h"

#include "core/base/ProgramVersion.h"
#include "core/fileops/SystemVersion.h"
#include "gui/widgets/MyAnimateBitmap.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// The settings path given to the constructor appears verbatim in a read-only field. Version and
// system texts come from programVersionText and systemVersion, and the animation is already
// running after construction.
TEST(AboutBox, ShowsVersionSettingsPathAndSystem)
{
    rh::AboutBox box("/home/u/.config/Rillenhof/Rillenhof.ini");
    EXPECT_EQ(box.versionLabel()->text().toStdString(), rh::programVersionText());
    EXPECT_EQ(box.settingsPathEdit()->text(), "/home/u/.config/Rillenhof/Rillenhof.ini");
    EXPECT_TRUE(box.settingsPathEdit()->isReadOnly());
    EXPECT_EQ(box.systemEdit()->text().toStdString(), rh::systemVersion().text);
    EXPECT_TRUE(box.systemEdit()->isReadOnly());
    EXPECT_TRUE(box.animation()->isRunning());
}

TEST(AboutBox, LinkClosesTheBoxInPlaceOfOk)
{
    // The test only proceeds on a system whose code is at least 7, where the box is expected to
    // offer a close link.
    ASSERT_GE(rh::systemVersion().code, 7); // this system counts as a "later" one
    rh::AboutBox box("/x.ini");
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_NE(box.closeLink(), nullptr);
    EXPECT_TRUE(box.closeLink()->text().contains(QString::fromUtf8("Fenster schließen")));
    // Every push button left visible must be a "..." button; no visible OK button remains.
    for (QPushButton* b : box.findChildren<QPushButton*>())
        EXPECT_TRUE(b->text() == "..." || !b->isVisible()) << b->text().toStdString();
    // Activating the link with the id "idCloseWindow" hides the box and ends it as accepted.
    emit box.closeLink()->linkActivated("idCloseWindow");
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(AboutBox, MissingSettingsFileIsReportedInsteadOfOpened)
{
    rhtest::TempDir dir;
    rh::AboutBox box(QString::fromStdString(dir.file("fehlt.ini")));
    QString message;
    // The answer is queued before the call, so the message box that openSettingsFile raises is
    // confirmed and its text captured. The text must name the missing file.
    rhtest::answerMessageBox("OK", &message);
    box.openSettingsFile();
    EXPECT_TRUE(message.contains("fehlt.ini"));
    EXPECT_TRUE(message.contains("ist nicht vorhanden"));
}
