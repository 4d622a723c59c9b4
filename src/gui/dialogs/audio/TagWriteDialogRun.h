#pragma once
// The run both tag-writing dialogs start: the wait cursor, the dialog's progress bar with ESC
// and question 326, and at the end the files that failed in the error list (357).
#include "core/tagwrite/TagWriteRun.h"

class QProgressBar;
class QWidget;

namespace rh {

class ErrorListPort;

TagWriteSummary runTagWriteFromDialog(const std::vector<CListData*>& rows, const CProjektData& params,
                                      const RequestOf& requestOf, QProgressBar* bar, QWidget* owner,
                                      ErrorListPort& errors);

} // namespace rh
