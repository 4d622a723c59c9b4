#pragma once
// The error list (caption "Fehler"): a title, the failed files under the column
// "Dateiname", and the box "Alle in der Liste stehenden Dateien im Projektfenster markieren"
// (ticked; hidden when marking makes no sense). OK with the box ticked asks for the marking.
#include "gui/widgets/BasisDialog.h"

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class CNeuListCtrl;

namespace rh {

class ErrorListDialog : public CBasisDialog {
    Q_OBJECT
public:
    // With `reasons` (one per path), a second column "Grund" says why each file is listed.
    ErrorListDialog(const std::string& title, const std::vector<std::string>& paths, bool hideMarking,
                    QWidget* parent = nullptr, const std::vector<std::string>& reasons = {});

    // After OK: whether the listed rows are to be marked.
    bool markRows() const;
    QCheckBox* markBox() const { return m_mark; }
    CNeuListCtrl* list() const { return m_list; }

private:
    QLabel* m_title;
    CNeuListCtrl* m_list;
    QCheckBox* m_mark;
};

} // namespace rh
