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
    if (!summary.failed.empty()) {
        std::vector<std::string> paths;
        for (const FailedFile& f : summary.failed)
            paths.push_back(f.path);
        errors.showErrorList(std::string(loadString(kTagWriteFailuresTitle)), paths, false);
    }
    return summary;
}

} // namespace rh
