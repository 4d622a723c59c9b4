// The cancel test of long operations: ESC asks to stop, every other key and click is thrown
// away, and closing the window waits until the operation is over.
#include "gui/frame/CancelTest.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/WaitCursor.h"

#include "gui/GuiTestSupport.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CancelTestFixture : public ::testing::Test {
protected:
    CancelTestFixture()
    {
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        edit = new QLineEdit(&frame);
        edit->show();
        edit->setFocus();
        frame.progress().clearCancel();
    }
    // A key arrives as it would from the window system: through the event queue.
    void postKey(int key, const QString& text)
    {
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }

    rhtest::ScopedSettings settings;
    rh::MainFrame frame;
    QLineEdit* edit = nullptr;
};

} // namespace

TEST_F(CancelTestFixture, LetterIsSwallowedAndEscCancels)
{
    rh::ProgressPort& progress = frame.progress();
    progress.start(100, 307);

    postKey(Qt::Key_A, "a");
    EXPECT_FALSE(progress.cancelRequested());
    EXPECT_TRUE(edit->text().isEmpty()); // the key did not reach the window

    postKey(Qt::Key_Escape, QString());
    EXPECT_TRUE(progress.cancelRequested());
    EXPECT_TRUE(progress.cancelRequested()); // stays until the next operation clears it
    progress.end();

    progress.clearCancel();
    EXPECT_FALSE(progress.cancelRequested());
    // Outside the test keys go where they belong again.
    QTest::keyClick(edit, Qt::Key_B);
    EXPECT_EQ(edit->text(), "b");
}

TEST_F(CancelTestFixture, ClicksAndCloseRequestsAreThrownAwayWhilePaintingGoesOn)
{
    int clicks = 0;
    QObject::connect(edit, &QLineEdit::selectionChanged, [&] { ++clicks; });
    const QPoint inside = edit->rect().center();
    QCoreApplication::postEvent(edit, new QMouseEvent(QEvent::MouseButtonDblClick, inside, edit->mapToGlobal(inside),
                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&frame, new QCloseEvent);
    edit->setText("abc"); // schedules a repaint
    EXPECT_FALSE(frame.progress().cancelRequested());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(clicks, 0);
}

TEST(WaitCursor, NestsAndRestoresTheCursorOfBefore)
{
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        CMyWaitCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            CMyWaitCursor inner;
            EXPECT_EQ(CMyWaitCursor::nesting(), 2);
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr); // the outer one still runs
        QGuiApplication::changeOverrideCursor(QCursor(Qt::ArrowCursor));
        outer.restore();
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
