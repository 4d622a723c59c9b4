// CMainFrame: the commands that rename, copy and move the rows' files and write their tags.
#include "gui/frame/MainFrame.h"

#include "core/base/CommandIds.h"
#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/SettingsFile.h"
#include "gui/dialogs/convert/DlgMP3Encoder.h"
#include "gui/dialogs/audio/DlgWriteMP3Lyrics.h"
#include "gui/dialogs/audio/DlgWriteMP3Tags.h"
#include "gui/dialogs/exporting/DlgExportListe.h"
#include "gui/dialogs/exporting/DlgM3UListe.h"
#include "gui/dialogs/fileops/DlgKopieren.h"
#include "gui/dialogs/fileops/DlgTagToDateiname.h"
#include "gui/listview/MyListView.h"

#include <QHeaderView>

namespace rh {

// Each file command gets one handler; several of them call filesChanged() when their dialog
// reports a change.
void MainFrame::buildFileOpsCommands()
{
    addHandler(cmd::TagToFileName, [this] { renameFromTags(); });
    addHandler(cmd::CopyAudioFiles, [this] { copyFiles(); });
    addHandler(cmd::ExtendedCopy, [this] { showCopyEx(); });
    addHandler(cmd::Export, [this] { exportList(); });
    addHandler(cmd::WriteM3u, [this] { writePlaylist(); });
    addHandler(cmd::SearchWithCsv, [this] { showSearchWithCsv(); });
    addHandler(cmd::ConvertAudioFiles, [this] { convertFiles(); });
    addHandler(cmd::WriteTags, [this] { writeTags(); });
    addHandler(cmd::WriteLyrics, [this] { writeLyrics(); });
}

// Collects the displayed rows, the selected records in selectedRows() order (rows the document
// returns null for are skipped) and a pointer to the document's parameters.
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

// Marks the project modified, refreshes the list's rows, then runs the common documentChanged()
// update.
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
    // Rows are refreshed only when at least one file was renamed.
    if (dialog.renamedAny())
        filesChanged();
}

void MainFrame::writeTags()
{
    CDlgWriteMP3Tags dialog(fileOpsRows(), m_errorList, this);
    dialog.exec();
    if (dialog.wroteAny())
        filesChanged();
}

void MainFrame::writeLyrics()
{
    CDlgWriteMP3Lyrics dialog(fileOpsRows(), m_errorList, this);
    dialog.exec();
    if (dialog.wroteAny())
        filesChanged();
}

void MainFrame::copyFiles()
{
    // Copying never calls filesChanged(), so the project is not marked modified.
    CDlgKopieren dialog(fileOpsRows(), m_errorList, this);
    dialog.exec();
}

void MainFrame::exportList()
{
    // The check list in the header's item order; the export in the order the list shows.
    const std::vector<int>& shown = m_list->columns().shown();
    // items[k] is the column at position k in shown(), which matches the header's logical index k.
    // Example: shown = {5,2,7} and a visual order of logical 2,0,1 give displayed = columns 7,5,2.
    std::vector<ExportColumn> items;
    for (int column : shown)
        items.push_back({column, ColumnLayout::headerText(column, settings())});
    std::vector<ExportColumn> displayed;
    const QHeaderView* header = m_list->horizontalHeader();
    for (int p = 0; p < header->count(); ++p)
        if (const int k = header->logicalIndex(p); k >= 0 && k < static_cast<int>(items.size()) && !header->isSectionHidden(k))
            displayed.push_back(items[static_cast<size_t>(k)]);
    CDlgExportListe dialog(fileOpsRows(), items, displayed, this);
    dialog.exec();
}

void MainFrame::writePlaylist()
{
    CDlgM3UListe dialog(fileOpsRows(), m_errorList, this);
    dialog.exec();
}

CDlgSearchMitCSV* MainFrame::showSearchWithCsv()
{
    // The CSV search is a window of its own that works through a fresh editing context.
    return m_searchCsv.show(this, [this](QWidget* parent) { return new CDlgSearchMitCSV(editingContext(), parent); });
}

void MainFrame::convertFiles()
{
    CDlgMP3Encoder dialog(fileOpsRows(), m_errorList, this);
    dialog.exec();
}

CDlgKopierenEx* MainFrame::showCopyEx()
{
    return m_copyEx.show(this, [this](QWidget* parent) {
        // The window fetches the rows through a callback each time, so it sees the current
        // selection. After a change it calls filesChanged(); the list of changed rows it passes is
        // not used.
        return new CDlgKopierenEx([this] { return fileOpsRows(); }, [this](const std::vector<CListData*>&) { filesChanged(); },
                                  parent);
    });
}

} // namespace rh
