/*
 * Runs the core tag writer over the given rows with the dialog's progress bar and under a wait
 * cursor, then hands the failed files to the error list and returns the run's summary.
 */
#include "gui/dialogs/audio/TagWriteDialogRun.h"

#include "core/audio/ReaderPool.h"
#include "core/base/StringTable.h"
#include "gui/dialogs/audio/DialogProgress.h"
#include "gui/frame/WaitCursor.h"

namespace rh {

TagWriteSummary runTagWriteFromDialog(const std::vector<CListData*>& rows, const CProjektData& params,
                                      const RequestOf& requestOf, QProgressBar* bar, QWidget* owner,
                                      ErrorListPort& errors)
{
    DialogProgress progress(bar, owner);
    progress.clearCancel();
    TagWriteSummary summary;
    {
        CMyWaitCursor wait;
        summary = writeTagsOfRows(rows, params, requestOf, sharedReaderPool(), progress);
    }
    showFailedFiles(errors, std::string(loadString(kTagWriteFailuresTitle)), summary.failed);
    return summary;
}

} // namespace rh
