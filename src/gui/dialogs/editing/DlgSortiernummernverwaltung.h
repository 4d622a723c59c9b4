#pragma once
// CDlgSortiernummernverwaltung: ascending sort numbers (column 18) for the displayed or the
// marked rows in their order, and sorting by them. It can number and sort several times
// before "Schließen".
#include "gui/dialogs/editing/EditingContext.h"
#include "gui/widgets/BasisDialog.h"

#include <optional>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class RowScopeBox;

class CDlgSortiernummernverwaltung : public CBasisDialog {
    Q_OBJECT
public:
    explicit CDlgSortiernummernverwaltung(rh::EditingContext context, QWidget* parent = nullptr);

    QLineEdit* firstEdit() const { return m_first; }
    QLineEdit* stepEdit() const { return m_step; }
    QCheckBox* sortBox() const { return m_sortAfter; }
    RowScopeBox* scopeBox() const { return m_scope; }

    // "Start": false when a number was refused (nothing changed).
    bool number();
    // "Sortieren".
    void sortBySortNumber();

private:
    std::optional<long long> readNumber(QLineEdit* edit);
    void showStatistics();

    rh::EditingContext m_context;
    RowScopeBox* m_scope;
    QLineEdit* m_first;
    QLineEdit* m_step;
    QCheckBox* m_sortAfter;
    QProgressBar* m_progress;
    QLineEdit* m_statistics[4] {};
};
