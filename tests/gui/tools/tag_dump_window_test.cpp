// The window "Alle MP3 Tags" over real MP3 files: header numbers, the fifteen columns, the
// column order kept in the settings, and the main window's command.
#include "gui/tools/DlgShowAllTags.h"

#include "core/base/CommandIds.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/SettingsKeys.h"
#include "gui/frame/FrameWithRows.h"
#include "gui/widgets/NeuListCtrl.h"
#include "gui/GuiTestSupport.h"
#include "support/AudioFixtures.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

QString cell(const CNeuListCtrl* list, int row, int column)
{
    return list->topLevelItem(row)->text(column);
}

TEST(TagDumpWindow, FrontCoverHexDumpAndAUnicodeTitle)
{
    rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    const std::string mp3 = rhtest::makeMp3(dir, "lied.mp3", {"-b", "64"}, 1.0);
    // Cyrillic, CJK and accented Latin text in one title, checked below as one cell of raw text.
    const QString title = QStringLiteral("Чайковский – 東京 Ödön");
    rhtest::tagWithMutagen(mp3, 3, {"TIT2=" + title.toStdString(), "APIC=1"});
    CListData record(mp3);

    CDlgShowAllTags w;
    w.showRecord(&record);
    EXPECT_EQ(w.headerField(1284)->text(), QString::fromStdString(mp3));
    const auto size = static_cast<long long>(std::filesystem::file_size(mp3));
    // The size must exceed 999 so the part before the dot is not zero.
    ASSERT_GT(size, 999);
    EXPECT_EQ(w.headerField(1290)->text(),
              QStringLiteral("%1.%2").arg(size / 1000).arg(size % 1000, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(w.headerField(1294)->text(), "2");

    const CNeuListCtrl* list = w.list();
    ASSERT_EQ(list->columnCount(), 15);
    EXPECT_EQ(list->headerItem()->text(0), "Frame ID");
    EXPECT_EQ(list->headerItem()->text(14), "Field RawText");
    bool cover = false, hex = false, sawTitle = false;
    // Every row is searched, so the checks do not depend on the order in which the frames are
    // listed.
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        cover |= cell(list, r, 13) == "3 (ID3PT_COVERFRONT)";
        // The binary picture data is shown as hex text starting with "0x" in the raw-text column.
        hex |= cell(list, r, 6) == "ID3FN_DATA" && cell(list, r, 14).startsWith("0x");
        // An exact match shows that the Unicode title arrives unchanged.
        sawTitle |= cell(list, r, 14) == title;
    }
    EXPECT_TRUE(cover);
    EXPECT_TRUE(hex);
    EXPECT_TRUE(sawTitle);

    // Not an MP3 record, or none: the window is empty.
    CListData wav(dir.file("lied.wav"));
    // A .wav record empties both the list and the path field.
    w.showRecord(&wav);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(w.headerField(1284)->text(), "");
    // An MP3 is shown first, so the null record has to clear a filled list.
    w.showRecord(&record);
    w.showRecord(nullptr);
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST(TagDumpWindow, ColumnOrderOnlyWhenItIsAPermutation)
{
    struct Case {
        const char* stored;
        int firstShown;
    };
    // Only the first string is a full permutation of the fifteen column indices, so only it
    // changes the first shown column.
    const Case cases[] = {
        {"14,0,1,2,3,4,5,6,7,8,9,10,11,12,13", 14},
        {"0,0,1,2,3,4,5,6,7,8,9,10,11,12,13", 0}, // a column twice
        {"1,0,2", 0},                             // too few
        {"15,0,1,2,3,4,5,6,7,8,9,10,11,12,13", 0}, // outside the columns
        {"x", 0},
    };
    for (const Case& c : cases) {
        // A fresh settings scope for each case, so no earlier case's stored order leaks into the
        // next.
        rhtest::ScopedSettings settings;
        rh::settings().set(rh::key::kShowAllTagsColOrder, c.stored);
        {
            // The window lives only in this block; destroying it writes the order back to the
            // settings.
            CDlgShowAllTags w;
            EXPECT_EQ(w.list()->header()->logicalIndex(0), c.firstShown) << c.stored;
            EXPECT_EQ(w.list()->header()->count(), 15);
        }
        // Written back at closing, always complete.
        const std::string expected = c.firstShown == 14 ? c.stored : "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14";
        // A refused order is written back as the plain order 0 to 14, and an accepted one is
        // written back unchanged.
        EXPECT_EQ(rh::settings().get(rh::key::kShowAllTagsColOrder), expected);
    }
}

class TagDumpFrameTest : public rhtest::FrameWithRows {};

TEST_F(TagDumpFrameTest, CommandOpensTheWindowCheckedAndEmptyForTwoRows)
{
    // Two marked rows leave the window open but with an empty list.
    list().setSelection({0, 1}, 0);
    list().selectionSettled();
    frame.runCommand(rh::cmd::TagDumpWindow);
    ASSERT_NE(frame.tagDumpWindow(), nullptr);
    EXPECT_EQ(frame.tagDumpWindow()->list()->topLevelItemCount(), 0);
    frame.refreshCommandStates();
    EXPECT_TRUE(frame.commandAction(rh::cmd::TagDumpWindow)->isChecked());
}

} // namespace
