#include "gui/frame/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList menuTitles(QMenuBar* bar)
{
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    return titles;
}

QAction* findAction(QWidget* w, int id)
{
    for (QAction* a : w->findChildren<QAction*>())
        if (a->data().toInt() == id)
            return a;
    return nullptr;
}

} // namespace

TEST(MainFrame, StartsWithGermanMenusAndCloses)
{
    auto* frame = new rh::MainFrame;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy destroyed(frame, &QObject::destroyed);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));

    EXPECT_EQ(frame->windowTitle(), "Rillenhof");
    const QStringList titles = menuTitles(frame->menuBar());
    EXPECT_TRUE(titles.contains("&Datei")) << titles.join(',').toStdString();
    EXPECT_TRUE(titles.contains("&?"));

    QAction* exit = findAction(frame, 57665);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), "&Beenden");
    EXPECT_TRUE(exit->isEnabled());
    QAction* readFiles = findAction(frame, 32799);
    ASSERT_NE(readFiles, nullptr);
    EXPECT_EQ(readFiles->text(), QString::fromUtf8("Audiodateien einlesen ..."));

    exit->trigger();
    EXPECT_FALSE(frame->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(destroyed.count(), 1);
}
