#pragma once
// CDlgSearch, "Suchkriterien festlegen": the criteria of a search (texts, years, bit rate,
// drop-down lists, file types, scope, UND/ODER, inversion, result sort) with "Vorbelegen", "C",
// "Rücksetzen" and the history. OK refuses years that are not four digits (308) or a "bis"
// below "von" (309) and stays open; otherwise the criteria go back to the caller and into the
// history. The file types, prefill switches and result sort are stored in section Search on
// OK and on cancel alike.
#include "core/catalogue/ColumnLayout.h"
#include "core/search/SearchCriteria.h"
#include "gui/dialogs/search/SearchHistoryButton.h"
#include "gui/widgets/BasisDialog.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CIntEdit;
class CListData;
class CMyComboBox;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace rh {

class SearchHistory;

// What the dialog needs to know of the list and the project.
struct SearchDialogContext {
    int rowCount = 0;      // displayed rows (radio "In allen angezeigten Zeilen")
    int selectedCount = 0; // selected rows (radio "In allen markierten Zeilen")
    std::string projectPath;
    const CListData* prefillRecord = nullptr; // first selected row, else first displayed row, else null
    std::vector<ColumnChoice> sortColumns;    // result sort list, " " (-1) first
    // Before a project is opened the search can only take the whole project.
    bool beforeOpen = false;
};

} // namespace rh

class CDlgSearch : public CBasisDialog, public SearchCriteriaView {
    Q_OBJECT
public:
    CDlgSearch(rh::SearchCriteria& criteria, rh::SearchHistory& history, const rh::SearchDialogContext& context,
               QWidget* parent = nullptr);

    // The criteria as the controls show them, and showing criteria in the controls.
    rh::SearchCriteria shownCriteria() const override;
    void showCriteria(const rh::SearchCriteria& criteria) override;

    CSearchHistoryButton* historyButton() const { return m_historyButton; }

public slots:
    void accept() override;
    void reject() override;

private:
    QWidget* buildCriteria();
    CIntEdit* addNumberEdit(QWidget* group, QHBoxLayout* row, const QString& text, const char* name,
                            std::string rh::SearchCriteria::*field);
    QWidget* buildYears();
    QWidget* buildBitRate();
    void addUserFieldRows(QGridLayout* grid, int firstRow);
    QWidget* buildFileTypes();
    QWidget* buildLink();
    QWidget* buildResultSort();
    QWidget* buildPrefill();
    QWidget* buildScope();
    QLineEdit* addTextRow(QGridLayout* grid, int row, int headerId, std::string rh::SearchCriteria::*field,
                          const char* name);
    CMyComboBox* addChoiceRow(QGridLayout* grid, int row, int headerId, std::string rh::SearchCriteria::*field,
                              const char* name, std::string_view section);

    void updatePrefillButton();
    void prefill();
    void copyInterpret();
    void reset();
    void storeSettings() const;

    rh::SearchCriteria& m_criteria;
    rh::SearchHistory& m_history;
    rh::SearchDialogContext m_context;

    std::vector<std::pair<std::string rh::SearchCriteria::*, QLineEdit*>> m_texts;
    std::vector<std::pair<std::string rh::SearchCriteria::*, CMyComboBox*>> m_choices;
    std::vector<std::pair<bool rh::SearchFileTypes::*, QCheckBox*>> m_fileTypes;
    std::vector<std::pair<bool rh::SearchPrefill::*, QCheckBox*>> m_prefill;
    QLineEdit* m_jahrVon = nullptr;
    QLineEdit* m_jahrBis = nullptr;
    QComboBox* m_coding = nullptr;
    QRadioButton* m_scopeProject = nullptr;
    QRadioButton* m_scopeDisplayed = nullptr;
    QRadioButton* m_scopeMarked = nullptr;
    QRadioButton* m_und = nullptr;
    QRadioButton* m_oder = nullptr;
    QCheckBox* m_umdrehen = nullptr;
    QComboBox* m_sortColumn = nullptr;
    QCheckBox* m_sortAscending = nullptr;
    QPushButton* m_vorbelegen = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_reset = nullptr;
    CSearchHistoryButton* m_historyButton = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
