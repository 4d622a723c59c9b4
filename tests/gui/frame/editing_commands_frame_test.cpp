// The main window's bulk-editing commands: each opens its window, group texts change the
// marked rows and the project, and the navigation keys go to the navigation window.
#include "gui/dialogs/editing/DlgGruppenTexte.h"
#include "gui/dialogs/editing/DlgNavigation.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/MainToolBar.h"
#include "gui/listview/MyListView.h"
#include "gui/widgets/GruppenCombobox.h"

#include "gui/GuiTestSupport.h"
#include "gui/dialogs/DialogTestSupport.h"
#include "gui/frame/FrameWithRows.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Reuses the four displayed rows of FrameWithRows.
class EditingFrameTest : public rhtest::FrameWithRows {};

TEST_F(EditingFrameTest, GroupTextsWriteTheMarkedRowsAndModifyTheProject)
{
    // Command 32776 stays disabled until rows are marked; rows 1 and 3 are marked next.
    EXPECT_FALSE(frame.commandIsEnabled(32776)); // needs marked rows
    frame.listView()->setRowMarks(rh::MARK_SINGLE, 1);
    frame.listView()->setRowMarks(rh::MARK_SINGLE, 3);
    ASSERT_TRUE(frame.commandIsEnabled(32776));
    // Registered before runCommand because the dialog runs modally. The handler checks its type,
    // fills only the album box and accepts.
    rhtest::whenModalOpens([](QWidget* w) {
        auto* dialog = qobject_cast<CDlgGruppenTexte*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->box(rh::GroupField::Album)->setEditText("Sammlung");
        dialog->accept();
    });
    frame.runCommand(32776);
    // Only the marked rows 1 and 3 get the album, row 0 stays empty, and the window carries the
    // modified mark.
    EXPECT_EQ(frame.document().displayedAt(1)->album(), "Sammlung");
    EXPECT_EQ(frame.document().displayedAt(3)->album(), "Sammlung");
    EXPECT_EQ(frame.document().displayedAt(0)->album(), "");
    EXPECT_TRUE(frame.isWindowModified());
}

TEST_F(EditingFrameTest, ToolWindowsOpenOnceAndNavigationTakesTheKeys)
{
    frame.runCommand(32779);
    ASSERT_NE(frame.searchReplaceWindow(), nullptr);
    // Running the command a second time must leave the one window it opened visible.
    frame.runCommand(32779);
    EXPECT_TRUE(frame.searchReplaceWindow()->isVisible());

    EXPECT_FALSE(frame.mainToolBar()->navigationVisible());
    // Row 2 is flagged for navigation before the window opens, so F5 has a target.
    frame.document().displayedAt(2)->setNavigation(true);
    frame.runCommand(32804);
    CDlgNavigation* navigation = frame.navigationWindow();
    ASSERT_NE(navigation, nullptr);
    EXPECT_TRUE(frame.mainToolBar()->navigationVisible());
    // The frame is made active and F5 is sent to its window handle; the navigation window moves
    // the selection to row 2.
    QApplication::setActiveWindow(&frame);
    QTest::keyClick(frame.windowHandle(), Qt::Key_F5);
    EXPECT_EQ(frame.listView()->selectedRows(), (std::vector<int> {2}));

    // Destruction happens later, so waitUntil polls until the frame's pointer is null and the
    // toolbar indicator has turned off.
    navigation->close(); // closing destroys it
    EXPECT_TRUE(rhtest::waitUntil([&] { return frame.navigationWindow() == nullptr; }));
    EXPECT_FALSE(frame.mainToolBar()->navigationVisible());
}

} // namespace
