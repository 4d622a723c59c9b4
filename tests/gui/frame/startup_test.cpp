// Start-up and shutdown of the program: the first start without a settings file, the
// "Was ist neu ?" window, the settings version and the window rectangle of the next start.
#include "gui/frame/RillenhofApp.h"
#include "gui/frame/WhatsNewWindow.h"

#include "gui/GuiTestSupport.h"

#include "core/base/ProgramVersion.h"

#include <QCheckBox>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class StartUpTest : public ::testing::Test {
protected:
    rhtest::ScopedSettings settings;
    QString socket = QString::fromStdString(settings.dir().file("instance"));
};

} // namespace

TEST_F(StartUpTest, FirstStartShowsWhatsNewAndShutdownWritesVersion2)
{
    ASSERT_FALSE(std::filesystem::exists(settings.path()));
    {
        rh::CRillenhofApp app({}, socket);
        ASSERT_EQ(app.startUp(), rh::CRillenhofApp::Start::Run);
        ASSERT_NE(app.frame(), nullptr);
        EXPECT_TRUE(app.frame()->isVisible());
        rh::WhatsNewWindow* news = app.frame()->whatsNewWindow();
        ASSERT_NE(news, nullptr);
        EXPECT_TRUE(news->isVisible());
        EXPECT_EQ(news->windowTitle(), "Was ist neu ?");
        EXPECT_TRUE(news->browser()->toPlainText().contains("Neu in dieser Version"));
        // The notes name the file the settings really live in (here below XDG_CONFIG_HOME).
        EXPECT_TRUE(news->browser()->toPlainText().contains(QString::fromStdString(settings.path())));
        EXPECT_FALSE(news->browser()->toPlainText().contains("~/.config"));
        EXPECT_EQ(rh::settings().getString("Rillenhof", "Programmversion", ""), rh::programVersionText());

        app.frame()->setGeometry(30, 40, 700, 500);
        app.frame()->close();
        app.shutDown();
    }
    EXPECT_EQ(rh::settings().getInt("Rillenhof", "Version", 0), 2);
    EXPECT_EQ(rh::settings().getInt("Rillenhof", "RIGHT", 0), 730);

    // Next start: same version and the box ticked (default): no window; the rectangle is back.
    rh::CRillenhofApp again({}, socket);
    ASSERT_EQ(again.startUp(), rh::CRillenhofApp::Start::Run);
    EXPECT_EQ(again.settingsVersion(), 2);
    EXPECT_EQ(again.frame()->whatsNewWindow(), nullptr);
    EXPECT_EQ(again.frame()->geometry(), QRect(30, 40, 700, 500));
    again.shutDown();
}

TEST_F(StartUpTest, OldSettingsLoseTheColumnKeysOfLayout1)
{
    rh::settings().writeInt("Rillenhof", "Version", 1);
    rh::settings().writeString("Rillenhof", "COL_ORDER", "1;2;3");
    rh::settings().writeString("Rillenhof", "COL_VISIBLE", "1;1;0");
    rh::CRillenhofApp app({}, socket);
    ASSERT_EQ(app.startUp(), rh::CRillenhofApp::Start::Run);
    EXPECT_FALSE(rh::settings().find("Rillenhof", "COL_ORDER").has_value());
    EXPECT_FALSE(rh::settings().find("Rillenhof", "COL_VISIBLE").has_value());
    app.shutDown();
}

TEST_F(StartUpTest, WhatsNewBoxIsStoredOnEveryClickAndAppOkCloses)
{
    rh::settings().writeInt("HtmlView1", "Anzeige", 0); // "show it again next time"
    rh::settings().writeString("Rillenhof", "Programmversion", rh::programVersionText());
    rh::CRillenhofApp app({}, socket);
    ASSERT_EQ(app.startUp(), rh::CRillenhofApp::Start::Run);
    rh::WhatsNewWindow* news = app.frame()->whatsNewWindow();
    ASSERT_NE(news, nullptr);
    EXPECT_FALSE(news->hideBox()->isChecked());
    news->hideBox()->click();
    EXPECT_EQ(rh::settings().getInt("HtmlView1", "Anzeige", 0), 1);
    news->hideBox()->click();
    EXPECT_EQ(rh::settings().getInt("HtmlView1", "Anzeige", 1), 0);

    // Asking again brings the same window to the front.
    EXPECT_EQ(app.frame()->showWhatsNew(), news);
    news->followLink(QUrl("app:help"));
    EXPECT_TRUE(news->isVisible());
    news->followLink(QUrl("app:ok"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app.frame()->whatsNewWindow(), nullptr);
    app.shutDown();
}

TEST_F(StartUpTest, ProjectOnTheCommandLineIsOpenedAfterTheWindowShows)
{
    rh::settings().writeString("Rillenhof", "Programmversion", rh::programVersionText());
    rhtest::TempDir dir;
    const std::string missing = dir.file("gibt es nicht.rhof");
    rh::CRillenhofApp app({missing}, socket);
    ASSERT_EQ(app.startUp(), rh::CRillenhofApp::Start::Run);
    QString message;
    rhtest::acceptNextDialog(); // the search before opening
    rhtest::answerMessageBox("OK", &message);
    QTest::qWait(300);
    EXPECT_FALSE(message.isEmpty()); // the open ran (and said why it failed)
    EXPECT_TRUE(app.frame()->isVisible());
    app.shutDown();
}
