#pragma once
// The main window, shown, over four rows "Erste" … "Vierte" (WAV files), with settings of its own.
#include "gui/frame/MainFrame.h"
#include "gui/listview/MyListView.h"

#include "gui/GuiTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace rhtest {

class FrameWithRows : public ::testing::Test {
protected:
    FrameWithRows()
    {
        for (const char* title : {"Erste", "Zweite", "Dritte", "Vierte"}) {
            auto r = std::make_unique<CListData>(std::string("/m/") + title + ".wav");
            r->setTitel(title);
            frame.document().setDisplayed(frame.document().appendRecord(std::move(r)), true);
        }
        frame.listView()->setRowCount(frame.document().displayedCount());
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    rh::CMyListView& list() { return *frame.listView(); }

    ScopedSettings settings;
    rh::MainFrame frame;
};

} // namespace rhtest
