// CMainFrame: "Doppelte Titel suchen" over the displayed rows, the result window, and the
// marking of every row but the best of each group.
#include "gui/frame/MainFrame.h"

#include "core/audio/ReaderPool.h"
#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/duplicates/DuplicateSearch.h"
#include "core/fileops/FailedFile.h"
#include "gui/frame/WaitCursor.h"
#include "gui/listview/MyListView.h"
#include "gui/tools/DlgDoppelteTitel.h"
#include "gui/tools/DuplicateKindChoice.h"

#include <algorithm>

namespace rh {

namespace {
// "Die folgenden Dateien konnten nicht eingelesen werden"
constexpr int kTitleUnreadable = 329;
}

// Searches only the rows displayed now; each row's stored file name is resolved to a full path
// through pathOf.
void MainFrame::findDuplicateTitles()
{
    const std::optional<DuplicateKind> kind = askDuplicateKind(this);
    if (!kind)
        return;
    const std::vector<CListData*> rows = m_document.displayedRows();
    const auto pathOf = [this](const CListData& r) { return resolvedPath(std::string(r.dateiname())); };
    DuplicateResult result;
    {
        // The wait cursor covers only the search, not the dialogs that follow.
        CMyWaitCursor wait;
        const DuplicateSearchInput input {rows, pathOf};
        result = findDuplicates(input, duplicateOptionsFrom(settings(), *kind), sharedReaderPool(), m_progress);
    }
    // A cancelled search returns without showing its failures or any result.
    if (result.cancelled)
        return;
    // Each failure's path and reason are copied into the FailedFile form that showFailedFiles
    // takes.
    if (!result.failed.empty()) {
        std::vector<FailedFile> failed;
        for (const DuplicateFailure& f : result.failed)
            failed.push_back({f.path, f.reason});
        showFailedFiles(m_errorList, std::string(loadString(kTitleUnreadable)), failed);
    }
    if (result.groups.empty()) {
        m_messages.message(MessageKind::Information, "Unter den angezeigten Zeilen gibt es keine doppelten Titel.");
        return;
    }
    // The dialog's callback selects and scrolls to a record in the list. Records that are no
    // longer displayed are ignored.
    CDlgDoppelteTitel dialog(result.groups, pathOf, [this](CListData* record) {
        const auto& shown = m_document.displayedRows();
        const auto it = std::find(shown.begin(), shown.end(), record);
        if (it == shown.end())
            return;
        const int row = static_cast<int>(it - shown.begin());
        m_list->setSelection({row}, row);
        m_list->scrollTo(m_list->model()->index(row, 0));
        m_list->selectionSettled();
    }, this);
    // Rows are marked only when the dialog is accepted and marking was asked for.
    if (dialog.exec() != QDialog::Accepted || !dialog.markRequested())
        return;
    std::vector<std::string> allButBest;
    for (const auto& g : result.groups)
        for (auto it = g.begin() + 1; it != g.end(); ++it)
            allButBest.push_back(pathOf(**it));
    m_document.markRowsWithPaths(allButBest);
    documentChanged();
}

} // namespace rh
