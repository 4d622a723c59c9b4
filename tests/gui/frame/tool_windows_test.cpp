// The tool windows beside the main window: owned by it, so they stay above it when the user
// clicks into the list (a plain top-level window is not kept above its parent on X11).
#include "core/base/CommandIds.h"
#include "gui/dialogs/editing/DlgNavigation.h"
#include "gui/dialogs/fileops/DlgKopierenEx.h"
#include "gui/frame/MainFrame.h"
#include "gui/tools/DlgLiedtext.h"
#include "gui/tools/DlgShowAllTags.h"

#include "gui/frame/FrameWithRows.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWindow>

namespace {

class ToolWindowsTest : public rhtest::FrameWithRows {};

TEST_F(ToolWindowsTest, ToolWindowsAreTransientForTheMainWindow)
{
    list().setSelection({0}, 0);
    frame.runCommand(rh::cmd::NavigationWindow);
    const std::vector<std::pair<const char*, QWidget*>> windows {
        {"Erweitertes Kopieren", frame.showCopyEx()},
        {"Alle MP3 Tags", frame.showTagDumpWindow()},
        {"Liedtextfenster", frame.showLyricsWindow()},
        {"Navigation", frame.navigationWindow()},
    };
    for (const auto& [name, window] : windows) {
        ASSERT_NE(window, nullptr) << name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << name;
        QWindow* handle = window->windowHandle();
        EXPECT_EQ(handle->transientParent(), frame.windowHandle()) << name;
        EXPECT_EQ(handle->type(), Qt::Dialog) << name; // the type the window system keeps above its owner
        window->close();
    }
}

// Ctrl+S in the extended copy saves the project, as in the main window.
TEST_F(ToolWindowsTest, TheExtendedCopyPassesControlShortcutsToTheMainWindow)
{
    list().setSelection({0}, 0);
    CDlgKopierenEx* window = frame.showCopyEx();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QAction* save = frame.commandAction(rh::cmd::FileSave);
    ASSERT_NE(save, nullptr);
    QSignalSpy saved(save, &QAction::triggered);
    // The untitled project asks for a name: answered with "Abbrechen".
    rhtest::whenModalOpens([](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
    });
    window->rootEdit()->setFocus();
    QTest::keyClick(window->rootEdit(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved.count(), 1);
    window->close();
}

} // namespace
