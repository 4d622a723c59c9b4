// CMainFrame: the commands on the rows of the project (menu "Liste" and the list's menu).
#include "gui/frame/MainFrame.h"

#include "core/base/CommandTable.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/frame/WaitCursor.h"
#include "gui/listview/MyListView.h"

#include <QAction>
#include <QKeySequence>

namespace rh {

void MainFrame::buildListCommands()
{
    const auto onDocument = [this](void (CRillenhofDoc::*operation)()) {
        return [this, operation] {
            CMyWaitCursor wait;
            (m_document.*operation)();
            documentChanged();
        };
    };
    addHandler(cmd::RemoveMarkedRows, onDocument(&CRillenhofDoc::removeMarkedRows));
    addHandler(cmd::RemoveDuplicates, onDocument(&CRillenhofDoc::removeDuplicates));
    addHandler(cmd::RefreshMarkedRows, onDocument(&CRillenhofDoc::refreshMarkedRows));
    addHandler(cmd::MarkModifiedFiles, onDocument(&CRillenhofDoc::markModifiedFiles));
    addHandler(cmd::TestExistence, onDocument(&CRillenhofDoc::testExistence));
    addHandler(cmd::MarkRowsWithLyrics, onDocument(&CRillenhofDoc::markRowsWithLyrics));
    addHandler(cmd::MarkRowsWithPictures, onDocument(&CRillenhofDoc::markRowsWithPictures));
    addHandler(cmd::ShowAllRows, onDocument(&CRillenhofDoc::showAllRows));
    addHandler(cmd::ShowMarkedRowsOnly, [this] {
        m_list->showOnlyMarkedRows();
        documentChanged();
    });
    addHandler(cmd::MarkAllRows, [this] { m_list->SetRowMarks(MARK_ALL); });
    addHandler(cmd::MarkNoRows, [this] { m_list->SetRowMarks(MARK_NONE); });
    addHandler(cmd::InvertMarks, [this] { m_list->SetRowMarks(MARK_INVERT); });
    addHandler(cmd::GoToFirstMarked, [this] { m_list->scrollToFirstMarked(); });

    // The list's menu: Play, Stopp | markings | show | remove.
    QList<QAction*> context;
    constexpr int kSeparator = 0;
    constexpr int kContextMenu[] = {cmd::Play, cmd::Stop, kSeparator, cmd::MarkAllRows, cmd::MarkNoRows, cmd::InvertMarks,
                                    kSeparator, cmd::ShowMarkedRowsOnly, cmd::ShowAllRows, kSeparator, cmd::RemoveMarkedRows};
    for (int id : kContextMenu) {
        if (id == kSeparator)
            context << nullptr;
        else if (QAction* action = commandAction(id))
            context << action;
    }
    m_list->setContextActions(context);
    // "Entf" removes rows only from the list (its key handler): elsewhere in the window the key
    // belongs to the field, so the command has no window-wide shortcut; the menu still shows "Entf".
    if (QAction* remove = commandAction(cmd::RemoveMarkedRows); remove && findCommand(cmd::RemoveMarkedRows)) {
        remove->setShortcut(QKeySequence());
        remove->setText(QString::fromStdString(std::string(findCommand(cmd::RemoveMarkedRows)->text))); // "…\tEntf"
    }
    connect(m_list, &CMyListView::deleteRequested, this, [this] { runCommand(cmd::RemoveMarkedRows); });
    connect(m_list, &CMyListView::editWithoutSingleRow, this,
            [this] { m_messages.message(MessageKind::Error, "Fehler1"); });
}

} // namespace rh
