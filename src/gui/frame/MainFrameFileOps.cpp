// CMainFrame: the commands that rename, copy and move the rows' files.
#include "gui/frame/MainFrame.h"

#include "core/base/CommandIds.h"
#include "gui/dialogs/fileops/DlgKopieren.h"
#include "gui/dialogs/fileops/DlgTagToDateiname.h"
#include "gui/listview/MyListView.h"

namespace rh {

void MainFrame::buildFileOpsCommands()
{
    addHandler(cmd::TagToFileName, [this] { renameFromTags(); });
    addHandler(cmd::CopyAudioFiles, [this] { copyFiles(); });
    addHandler(cmd::ExtendedCopy, [this] { showCopyEx(); });
}

FileOpsRows MainFrame::fileOpsRows() const
{
    FileOpsRows rows;
    rows.displayed = m_document.displayedRows();
    for (int row : m_list->selectedRows())
        if (CListData* record = m_document.displayedAt(row))
            rows.selected.push_back(record);
    rows.params = &m_document.parameters();
    return rows;
}

void MainFrame::filesChanged()
{
    m_document.setModified(true);
    m_list->onDocUpdate(HINT_REFRESH, nullptr);
    documentChanged();
}

void MainFrame::renameFromTags()
{
    CDlgTagToDateiname dialog(fileOpsRows(), m_errorList, this);
    dialog.exec();
    if (dialog.renamedAny())
        filesChanged();
}

void MainFrame::copyFiles()
{
    CDlgKopieren dialog(fileOpsRows(), m_errorList, this);
    dialog.exec();
}

CDlgKopierenEx* MainFrame::showCopyEx()
{
    return m_copyEx.show(this, [this](QWidget* parent) {
        return new CDlgKopierenEx([this] { return fileOpsRows(); }, [this](const std::vector<CListData*>&) { filesChanged(); },
                                  parent);
    });
}

} // namespace rh
