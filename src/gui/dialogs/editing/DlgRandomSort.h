#pragma once
// CDlgRandomSort, "Wahlfreies Sortieren": the shown columns in priority order (the first three
// are the keys, "Auf"/"Ab" move an entry); "Sortieren" spreads rows with equal values of the
// keys over the list and reports the conflicts left. The dialog stays open.
#include "core/catalogue/ColumnLayout.h"
#include "gui/dialogs/editing/EditingContext.h"
#include "gui/widgets/BasisDialog.h"

#include <vector>

class CBildButton;
class QListWidget;
class QPlainTextEdit;

class CDlgRandomSort : public CBasisDialog {
    Q_OBJECT
public:
    CDlgRandomSort(rh::EditingContext context, std::vector<rh::ColumnChoice> columns, QWidget* parent = nullptr);

    QListWidget* keyList() const { return m_list; }
    QPlainTextEdit* report() const { return m_report; }
    CBildButton* upButton() const { return m_up; }
    CBildButton* downButton() const { return m_down; }

    void moveUp();
    void moveDown();
    // "Sortieren".
    void arrange();

private:
    void showEntries(int selected);
    void updateButtons();

    rh::EditingContext m_context;
    std::vector<rh::ColumnChoice> m_entries;
    QListWidget* m_list;
    QPlainTextEdit* m_report;
    CBildButton* m_up;
    CBildButton* m_down;
};
