// The error list: title, "Dateiname" column, and the box that marks the listed rows after OK.
#include "gui/frame/ErrorListBox.h"
#include "gui/frame/ErrorListDialog.h"
#include "gui/frame/MainFrame.h"
#include "gui/listview/MyListView.h"
#include "gui/widgets/NeuListCtrl.h"

#include "gui/GuiTestSupport.h"

#include "core/catalogue/ProjectWriter.h"
#include "core/fileops/FailedFile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Presses OK in the error list dialog once it opens, after looking at it.
void pressOkIn(std::function<void(rh::ErrorListDialog*)> look = {})
{
    rhtest::whenModalOpens([look](QWidget* w) {
        auto* d = qobject_cast<rh::ErrorListDialog*>(w);
        if (!d)
            return;
        if (look)
            look(d);
        QTest::keyClick(d, Qt::Key_Return);
    });
}

} // namespace

TEST(ErrorList, ShowsTitleAndPathsAndMarksAfterOk)
{
    QWidget owner;
    std::vector<std::string> marked;
    rh::ErrorListBox box(&owner, [&](const std::vector<std::string>& p) { marked = p; });
    const std::vector<std::string> paths {"/m/a.mp3", "/m/Jazz/Köln.mp3"};
    QString header;
    int rows = 0;
    bool boxTicked = false;
    pressOkIn([&](rh::ErrorListDialog* d) {
        header = d->list()->headerItem()->text(0);
        rows = d->list()->topLevelItemCount();
        boxTicked = d->markBox()->isChecked() && !d->markBox()->isHidden();
        EXPECT_EQ(d->windowTitle(), "Fehler");
    });
    box.showErrorList("Die folgenden Dateien konnten nicht eingelesen werden", paths, false);
    EXPECT_EQ(header, "Dateiname");
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(boxTicked);
    EXPECT_EQ(marked, paths);
}

TEST(ErrorList, UntickedBoxAndHiddenBoxMarkNothing)
{
    QWidget owner;
    int calls = 0;
    rh::ErrorListBox box(&owner, [&](const std::vector<std::string>&) { ++calls; });
    pressOkIn([](rh::ErrorListDialog* d) { d->markBox()->setChecked(false); });
    box.showErrorList("T", {"/a.mp3"}, false);
    bool hidden = false;
    pressOkIn([&](rh::ErrorListDialog* d) { hidden = d->markBox()->isHidden() && !d->markBox()->isChecked(); });
    box.showErrorList("T", {"/a.mp3"}, true);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(calls, 0);
}

// Files a bulk operation could not handle are listed with the reason of each; marking still
// goes by path.
TEST(ErrorList, FailedFilesShowTheirReasonsAndStillMarkByPath)
{
    QWidget owner;
    std::vector<std::string> marked;
    rh::ErrorListBox box(&owner, [&](const std::vector<std::string>& p) { marked = p; });
    const std::vector<rh::FailedFile> failed {{"/m/a.mp3", "Die Datei ist schreibgeschützt."},
                                              {"/m/b.mp3", "Keine MPEG-Audiodaten."}};
    QStringList headers;
    QStringList secondRow;
    pressOkIn([&](rh::ErrorListDialog* d) {
        for (int c = 0; c < d->list()->columnCount(); ++c)
            headers << d->list()->headerItem()->text(c);
        const QTreeWidgetItem* row = d->list()->topLevelItem(1);
        secondRow << row->text(0) << row->text(1);
    });
    rh::showFailedFiles(box, "Die folgenden Dateien konnten nicht geschrieben werden.", failed);
    EXPECT_EQ(headers, (QStringList {"Dateiname", "Grund"}));
    EXPECT_EQ(secondRow, (QStringList {"/m/b.mp3", "Keine MPEG-Audiodaten."}));
    EXPECT_EQ(marked, (std::vector<std::string> {"/m/a.mp3", "/m/b.mp3"}));
}

TEST(ErrorList, MainWindowMarksTheRowsOfTheListedFiles)
{
    rhtest::ScopedSettings settings;
    // A project with three rows, opened in the main window. Paths name files byte for byte:
    // "/M/B.MP3" is another file than the row's "/m/b.mp3".
    CListData a("/m/a.mp3"), b("/m/b.mp3"), c("/m/c.mp3");
    CListData* records[] = {&a, &b, &c};
    const std::string project = settings.dir().file("p.rhof");
    rh::NullProgress none;
    ASSERT_TRUE(rh::saveProjectFile(project, {}, records, {}, none).ok);
    rh::MainFrame frame;
    rhtest::acceptNextDialog(); // the search before opening
    ASSERT_TRUE(frame.openProject(project));

    pressOkIn();
    frame.errorList().showErrorList("Die folgenden Dateien konnten nicht eingelesen werden", {"/m/c.mp3", "/m/a.mp3", "/M/B.MP3"},
                                    false);
    EXPECT_EQ(frame.listView()->selectedRows(), (std::vector<int> {0, 2}));
}
