// CMainFrame: undoing file changes from the journal ("Rückgängig: <operation>" and the window
// "Dateiänderungen ..."); the open project's rows follow the files.
#include "gui/frame/MainFrame.h"

#include "core/base/CommandIds.h"
#include "core/fileops/FailedFile.h"
#include "core/journal/JournalHistory.h"
#include "core/journal/UndoRows.h"
#include "gui/dialogs/journal/DlgDateiaenderungen.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace rh {

void MainFrame::buildJournalCommands()
{
    addHandler(cmd::UndoFileChange, [this] { undoNewestFileChange(); });
    addHandler(cmd::FileChangesWindow, [this] {
        CDlgDateiaenderungen dialog([this](uint64_t entry, ProgressPort& progress) { return undoFileChange(entry, progress); },
                                    this);
        dialog.exec();
    });
    // The menu names the operation only when it opens: the journal is read from the disk.
    QAction* undo = m_actions.value(cmd::UndoFileChange);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        if (undo && menu->actions().contains(undo))
            connect(menu, &QMenu::aboutToShow, this,
                    [undo] { undo->setText(QString::fromStdString(undoMenuText(journalHistory()))); });
}

UndoSummary MainFrame::undoFileChange(uint64_t entry, ProgressPort& progress)
{
    std::vector<CListData*> rows;
    for (int i = 0; i < m_document.recordCount(); ++i)
        rows.push_back(m_document.recordAt(i));
    int changed = 0;
    const UndoSummary summary = undoWithRows(entry, rows, m_document.parameters(), progress, changed);
    showFailedFiles(m_errorList, kUndoFailuresTitle, summary.leftAlone);
    if (changed > 0)
        filesChanged();
    return summary;
}

void MainFrame::undoNewestFileChange()
{
    const std::optional<uint64_t> entry = entryToUndo(journalHistory());
    if (!entry) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("Es gibt keine Dateiänderung, die rückgängig gemacht werden kann."));
        return;
    }
    m_progress.clearCancel();
    undoFileChange(*entry, m_progress);
}

} // namespace rh
