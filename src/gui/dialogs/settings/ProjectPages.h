/*
 * Declares the dialog that edits one directory substitution and the page that lists them. The
 * dialog is filled from a row and returns the edited row through row(). The page keeps its own
 * vector of rows, shows it in the list control and edits entries through a replaceable editor
 * function. It hands the rows to the project data only in write.
 */
#pragma once
// "Verzeichnisse": the open project's directory substitutions, and the entry dialog
// "Verzeichnis - Ersetzung" (228).
#include "core/app/ParameterPages.h"
#include "gui/dialogs/settings/ParamPage.h"
#include "gui/widgets/BasisDialog.h"

#include <functional>

class CNeuListCtrl;
class CProjektData;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace rh {

class CDlgVerzeichnis : public CBasisDialog {
    Q_OBJECT
public:
    CDlgVerzeichnis(const SubstitutionRow& row, QWidget* parent);
    SubstitutionRow row() const;
    QLineEdit* altEdit() const { return m_alt; }
    QLineEdit* neuEdit() const { return m_neu; }
    QCheckBox* activeBox() const { return m_active; }

private:
    void browse(QLineEdit* edit);
    QLineEdit* m_alt;
    QLineEdit* m_neu;
    QCheckBox* m_active;
};

class CPageParamVerz : public ParamPage {
    Q_OBJECT
public:
    CPageParamVerz(CProjektData& params, std::function<void()> written, QWidget* parent = nullptr);

    CNeuListCtrl* list() const { return m_list; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* deleteButton() const { return m_delete; }
    const std::vector<SubstitutionRow>& rows() const { return m_rows; }
    // The entry dialog: tests answer it; by default it is shown modally.
    void setEntryEditor(std::function<bool(SubstitutionRow&)> edit) { m_edit = std::move(edit); }

    void write() override;

private:
    void fill();
    void updateButtons();
    void addEntry();
    void changeEntry();
    void deleteEntries();
    std::vector<int> selectedRows() const;

    // A reference: the project data must outlive the page.
    CProjektData& m_params;
    std::function<void()> m_written;
    std::vector<SubstitutionRow> m_rows;
    // Edits the row in place. True means the edited row is to be taken; false leaves the page
    // unchanged.
    std::function<bool(SubstitutionRow&)> m_edit;
    CNeuListCtrl* m_list;
    QPushButton* m_new;
    QPushButton* m_change;
    QPushButton* m_delete;
};

} // namespace rh
