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
    addHandler(32793, onDocument(&CRillenhofDoc::removeMarkedRows));
    addHandler(32822, onDocument(&CRillenhofDoc::removeDuplicates));
    addHandler(32791, onDocument(&CRillenhofDoc::refreshMarkedRows));
    addHandler(32792, onDocument(&CRillenhofDoc::markModifiedFiles));
    addHandler(32794, onDocument(&CRillenhofDoc::testExistence));
    addHandler(32816, onDocument(&CRillenhofDoc::markRowsWithLyrics));
    addHandler(32817, onDocument(&CRillenhofDoc::markRowsWithPictures));
    addHandler(32797, onDocument(&CRillenhofDoc::showAllRows));
    addHandler(32780, [this] {
        m_list->showOnlyMarkedRows();
        documentChanged();
    });
    addHandler(32772, [this] { m_list->SetRowMarks(MARK_ALL); });
    addHandler(32774, [this] { m_list->SetRowMarks(MARK_NONE); });
    addHandler(32775, [this] { m_list->SetRowMarks(MARK_INVERT); });
    addHandler(32777, [this] { m_list->scrollToFirstMarked(); });

    // The list's menu: Play, Stopp | markings | show | remove.
    QList<QAction*> context;
    for (int id : {32785, 32786, 0, 32772, 32774, 32775, 0, 32780, 32797, 0, 32793}) {
        if (id == 0)
            context << nullptr;
        else if (QAction* action = commandAction(id))
            context << action;
    }
    m_list->setContextActions(context);
    // "Entf" removes rows only from the list (its key handler): elsewhere in the window the key
    // belongs to the field, so the command has no window-wide shortcut; the menu still shows "Entf".
    if (QAction* remove = commandAction(32793); remove && findCommand(32793)) {
        remove->setShortcut(QKeySequence());
        remove->setText(QString::fromStdString(std::string(findCommand(32793)->text))); // "…\tEntf"
    }
    connect(m_list, &CMyListView::deleteRequested, this, [this] { runCommand(32793); });
    connect(m_list, &CMyListView::editWithoutSingleRow, this,
            [this] { m_messages.message(MessageKind::Error, "Fehler1"); });
}

} // namespace rh
