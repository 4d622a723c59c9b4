#pragma once
// CDlgTagsFromNames, "Tags aus Dateinamen": a pattern with the placeholders of "Tag - Dateiname"
// (folder levels with "/") fills the fields of the displayed or the marked rows from their file
// names. The preview shows every row with the values it would get ("< beibehalten >" where the
// pattern leaves a field out) and lists the rows whose names do not fit; OK changes the
// catalogue only (the matching is core's, see NameTags.h).
#include "core/editing/NameTags.h"
#include "gui/dialogs/editing/EditingContext.h"
#include "gui/widgets/BasisDialog.h"

class QComboBox;
class QLabel;
class QTableWidget;
class RowScopeBox;

class CDlgTagsFromNames : public CBasisDialog {
    Q_OBJECT
public:
    CDlgTagsFromNames(rh::EditingContext context, QWidget* parent = nullptr);

    QComboBox* patternBox() const { return m_pattern; }
    QTableWidget* preview() const { return m_preview; }
    QLabel* statusLabel() const { return m_status; }
    RowScopeBox* scopeBox() const { return m_scope; }

public slots:
    void accept() override;

private:
    void showPreview();

    rh::EditingContext m_context;
    std::vector<rh::NameTagRow> m_rows;
    QComboBox* m_pattern;
    QTableWidget* m_preview;
    QLabel* m_status;
    RowScopeBox* m_scope;
};
