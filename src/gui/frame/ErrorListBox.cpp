/*
 * Carries out the core's error-list requests by opening ErrorListDialog modally and passing the
 * listed paths to the row marker when the user asks for it.
 */
#include "gui/frame/ErrorListBox.h"

#include "gui/frame/ErrorListDialog.h"

namespace rh {

void ErrorListBox::showErrorList(const std::string& title, const std::vector<std::string>& paths, bool hideMarking)
{
    // Without reasons the dialog shows a single column.
    showFailureList(title, paths, {}, hideMarking);
}

void ErrorListBox::showFailureList(const std::string& title, const std::vector<std::string>& paths,
                                   const std::vector<std::string>& reasons, bool hideMarking)
{
    ErrorListDialog dialog(title, paths, hideMarking, m_owner, reasons);
    // The paths are marked only if all four hold: the dialog was accepted, marking is allowed, the
    // box is ticked, and a marker was given.
    if (dialog.exec() == QDialog::Accepted && !hideMarking && dialog.markRows() && m_marker)
        m_marker(paths);
}

} // namespace rh
