// CMainFrame: the commands that open a dialog or tool window on the project: reading audio
// files, searching, sorting, the lyrics, picture, tag dump and statistics windows.
#include "gui/frame/MainFrame.h"

#include "core/base/StringTable.h"
#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/SettingsFile.h"
#include "gui/dialogs/audio/DlgReadAudiofiles.h"
#include "gui/dialogs/audio/DlgSyncProject.h"
#include "core/audio/ReadAudiofilesChoice.h"
#include "core/sync/SyncFolders.h"
#include "gui/dialogs/ordering/DlgSort.h"
#include "gui/dialogs/search/DlgSearch.h"
#include "gui/form/TextView.h"
#include "gui/frame/SavePictureCommand.h"
#include "gui/frame/WaitCursor.h"
#include "gui/listview/MyListView.h"
#include "gui/tools/DlgLiedtext.h"

#include <algorithm>

namespace rh {

// Each command id gets one handler; the picture window command always opens on picture index 0.
void MainFrame::buildDialogCommands()
{
    addHandler(cmd::ReadAudioFiles, [this] { readAudioFiles(); });
    addHandler(cmd::Search, [this] { search(); });
    addHandler(cmd::Sort, [this] { sortWithDialog(); });
    addHandler(cmd::LyricsWindow, [this] { showLyricsWindow(); });
    addHandler(cmd::PictureWindow, [this] { showPictureWindow(0); });
    addHandler(cmd::TagDumpWindow, [this] { showTagDumpWindow(); });
    addHandler(cmd::SavePicture, [this] { savePicture(); });
    addHandler(cmd::StatisticsWindow, [this] { showStatisticsWindow(); });
    addHandler(cmd::SyncProject, [this] { syncProject(); });
    addHandler(cmd::FindDuplicateTitles, [this] { findDuplicateTitles(); });
}

// Gathers what the search dialog needs from the document and the list: the row count, the project
// path, how many rows are selected, a record to fill the fields from and the sort columns.
SearchDialogContext MainFrame::searchContext() const
{
    SearchDialogContext context;
    context.rowCount = m_document.displayedCount();
    context.projectPath = m_document.pathName();
    const std::vector<int> selected = m_list->selectedRows();
    context.selectedCount = static_cast<int>(selected.size());
    // With no selection the first displayed row fills the fields; with several selected rows, the
    // first entry of selectedRows() is used.
    context.prefillRecord = m_document.displayedAt(selected.empty() ? 0 : selected.front());
    context.sortColumns = sortColumnChoices(m_list->columns(), settings());
    return context;
}

void MainFrame::search()
{
    // The dialog works on a copy: "Abbrechen" leaves the document's criteria as they were.
    SearchCriteria criteria = m_document.criteria();
    CDlgSearch dialog(criteria, m_document.history(), searchContext(), this);
    // Anything but "Accepted" returns here, so the document's criteria and displayed rows stay
    // untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    searchWith(criteria);
}

// Shared by the search dialog and the statistics window. A failed search shows its message from
// the string table, and documentChanged() still runs afterwards.
void MainFrame::searchWith(const SearchCriteria& criteria)
{
    CMyWaitCursor wait;
    if (const auto error = m_document.search(criteria))
        m_messages.message(MessageKind::Error, std::string(loadString(error->messageId)));
    documentChanged();
}

void MainFrame::sortWithDialog()
{
    CDlgSort dialog(sortColumnChoices(m_list->columns(), settings()), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The list does the sorting; documentChanged() then refreshes everything that depends on the
    // row order.
    m_list->sortBy(dialog.parameter());
    documentChanged();
}

void MainFrame::readAudioFiles()
{
    CDlgReadAudiofiles dialog(m_document, m_errorList, this);
    // The dialog's result is not checked, so documentChanged() runs even when the dialog is closed
    // without reading anything.
    dialog.exec();
    documentChanged();
}

void MainFrame::syncProject()
{
    // Offered: the folders the project was read from, else the folder of "Audiodateien einlesen".
    std::vector<std::string> folders = rememberedFolders(settings(), m_document.pathName());
    const ReadAudiofilesChoice readChoice = ReadAudiofilesChoice::load(settings());
    // The folder from "Audiodateien einlesen" is added only when no folders are remembered for
    // this project.
    if (folders.empty() && !readChoice.folder.empty())
        folders.push_back(readChoice.folder);
    CDlgSyncProject dialog(folders, readChoice.types, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    CRillenhofDoc::SyncChoice choice;
    choice.trialRun = dialog.trialRun();
    choice.removeMissing = dialog.removeMissing();
    // This command always asks the sync to mark the rows it touched.
    choice.markTouchedRows = true;
    SyncSummary summary;
    {
        // The inner block ends the wait cursor before the result messages and error lists appear.
        CMyWaitCursor wait;
        summary = m_document.syncProject(dialog.request(), choice);
    }
    documentChanged();
    // Folders are remembered only after a real run whose walk was not stopped; trial runs and
    // stopped walks keep the folders remembered before.
    if (!choice.trialRun && !summary.walkStopped)
        rememberFolders(settings(), m_document.pathName(), dialog.request().folders);
    m_messages.message(MessageKind::Information, syncResultText(summary, choice.trialRun));
    if (!summary.unreadable.empty())
        m_errorList.showErrorList(std::string(loadString(329)), summary.unreadable, false);
    if (!summary.doubled.empty())
        m_errorList.showErrorList("Dateien, die mehrere Zeilen nennen", summary.doubled, false);
}

CDlgLiedtext* MainFrame::showLyricsWindow()
{
    // The factory passed to show() builds the window with a resolver that maps stored file names
    // to full paths.
    CDlgLiedtext* window = m_lyrics.show(this, [this](QWidget* parent) {
        auto* w = new CDlgLiedtext(parent);
        w->setPathResolver([this](const std::string& path) { return resolvedPath(path); });
        return w;
    });
    // Each call shows the list's current record in the window, whether the window is new or
    // already open.
    window->showRecord(m_list->currentRecord());
    return window;
}

void MainFrame::savePicture()
{
    // Does nothing when the list has no current record.
    if (const CListData* record = m_list->currentRecord())
        savePictureOf(this, resolvedPath(std::string(record->dateiname())));
}

CDlgBildfenster* MainFrame::showPictureWindow(int index)
{
    // The picture window gets three callbacks into the frame: path resolving, the current record,
    // and stepping the selection through stepSelectedRow().
    CDlgBildfenster* window = m_pictureWindow.show(this, [this](QWidget* parent) {
        PictureWindowContext context;
        context.resolve = [this](const std::string& path) { return resolvedPath(path); };
        context.singleMarkedRecord = [this]() -> const CListData* { return m_list->currentRecord(); };
        context.stepRow = [this](int step) { return stepSelectedRow(step); };
        return new CDlgBildfenster(std::move(context), parent);
    });
    // The index selects which picture of the record to show; the menu command passes 0.
    window->showBild(index, m_list->currentRecord());
    refreshCommandStates();
    return window;
}

CDlgShowAllTags* MainFrame::showTagDumpWindow()
{
    CDlgShowAllTags* window = m_tagDump.show(this, [this](QWidget* parent) {
        auto* w = new CDlgShowAllTags(parent);
        w->setPathResolver([this](const std::string& path) { return resolvedPath(path); });
        return w;
    });
    window->showRecord(m_list->currentRecord());
    refreshCommandStates();
    return window;
}

CDlgStatistik* MainFrame::showStatisticsWindow()
{
    CDlgStatistik* window = m_statistics.show(this, [this](QWidget* parent) {
        return new CDlgStatistik(m_document, [this](const SearchCriteria& c) { searchWith(c); }, parent);
    });
    refreshCommandStates();
    return window;
}

// Moves a single selection by step rows and returns the record there. It returns null when not
// exactly one row is selected or the list is empty. The target is clamped: with 10 rows, row 9 + 1
// stays 9 and row 0 - 1 stays 0.
const CListData* MainFrame::stepSelectedRow(int step)
{
    const std::vector<int> rows = m_list->selectedRows();
    const int count = m_document.displayedCount();
    if (rows.size() != 1 || count == 0)
        return nullptr;
    const int row = std::clamp(rows.front() + step, 0, count - 1);
    m_list->setSelection({row}, row);
    m_list->scrollTo(m_list->model()->index(row, 0));
    // The new row is selected, scrolled into view and then announced as settled, in that order.
    m_list->selectionSettled();
    return m_document.displayedAt(row);
}

} // namespace rh
