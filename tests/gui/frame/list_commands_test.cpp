// The main window around the list: the form follows the selection, edits in the form reach
// the row and the project, the Delete key asks before rows go.
#include "core/base/CommandIds.h"
#include "gui/form/TextView.h"
#include "gui/frame/MainFrame.h"
#include "gui/listview/MyListView.h"
#include "gui/listview/ProjectListModel.h"

#include "gui/GuiTestSupport.h"
#include "gui/frame/FrameWithRows.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cmd = rh::cmd;

namespace {

class ListCommandsTest : public rhtest::FrameWithRows {};

TEST_F(ListCommandsTest, FormShowsTheOneSelectedRecord)
{
    list().setRowMarks(rh::MARK_SINGLE, 1);
    EXPECT_EQ(frame.form()->currentRecord(), frame.document().displayedAt(1));
    list().setRowMarks(rh::MARK_SINGLE, 2);
    EXPECT_EQ(frame.form()->currentRecord(), nullptr);
}

TEST_F(ListCommandsTest, EditInTheFormReachesRowAndProject)
{
    list().setRowMarks(rh::MARK_SINGLE, 0);
    auto* titel = qobject_cast<QLineEdit*>(frame.form()->control(1009));
    ASSERT_NE(titel, nullptr);
    titel->selectAll();
    QTest::keyClicks(titel, "Neu");
    EXPECT_EQ(frame.document().displayedAt(0)->titel(), "Neu");
    EXPECT_TRUE(frame.document().isModified());
    EXPECT_TRUE(frame.isWindowModified());
    const int column = list().columns().listColumnOf(COL_TITEL);
    EXPECT_EQ(list().listModel()->index(0, column).data().toString(), QStringLiteral("Neu"));
}

TEST_F(ListCommandsTest, DeleteKeyAsksAndNoKeepsTheRows)
{
    list().setSelection({1, 2}, 1);
    auto asked = std::make_shared<bool>(false);
    rhtest::whenModalOpens([asked](QWidget* w) {
        *asked = w->inherits("CDlgDeleteConfirm");
        static_cast<QDialog*>(w)->reject();
    });
    list().setFocus();
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_TRUE(*asked);
    EXPECT_EQ(frame.document().displayedCount(), 4);
}

TEST_F(ListCommandsTest, SelectAllAndShowOnlyMarkedThroughTheMenuCommands)
{
    frame.runCommand(cmd::MarkAllRows);
    EXPECT_EQ(list().selectedCount(), 4);
    frame.runCommand(cmd::InvertMarks);
    EXPECT_EQ(list().selectedCount(), 0);
    list().setSelection({0, 3}, 0);
    frame.runCommand(cmd::ShowMarkedRowsOnly);
    EXPECT_EQ(frame.document().displayedCount(), 2);
    EXPECT_EQ(list().selectedCount(), 2);
    frame.runCommand(cmd::ShowAllRows);
    EXPECT_EQ(frame.document().displayedCount(), 4);
}

} // namespace

namespace {

TEST_F(ListCommandsTest, RemovingTheShownRecordEmptiesTheForm)
{
    list().setRowMarks(rh::MARK_SINGLE, 2);
    ASSERT_NE(frame.form()->currentRecord(), nullptr);
    rhtest::whenModalOpens([](QWidget* w) { static_cast<QDialog*>(w)->accept(); }); // "Ja"
    frame.runCommand(cmd::RemoveMarkedRows);
    EXPECT_EQ(frame.document().displayedCount(), 3);
    EXPECT_EQ(frame.form()->currentRecord(), nullptr);
}

} // namespace

namespace {

TEST_F(ListCommandsTest, DeleteKeyOutsideTheListRemovesNothing)
{
    list().setRowMarks(rh::MARK_SINGLE, 0);
    QWidget* genre = frame.form()->control(1012);
    ASSERT_NE(genre, nullptr);
    genre->setFocus();
    // A wrong confirmation would block inside keyClick: a short watch answers it, and is
    // over before the test ends.
    auto asked = std::make_shared<bool>(false);
    rhtest::whenModalOpens(
        [asked](QWidget* w) {
            *asked = true;
            static_cast<QDialog*>(w)->reject();
        },
        20);
    QTest::keyClick(genre, Qt::Key_Delete);
    QTest::qWait(400);
    EXPECT_FALSE(*asked);
    EXPECT_EQ(frame.document().displayedCount(), 4);
}

} // namespace
