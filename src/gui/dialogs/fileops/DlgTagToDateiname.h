#pragma once
// CDlgTagToDateiname, "Tag - Dateiname" (dialog 194): gives the files of the row scope new
// names from their tags through a pattern, with the stored patterns of "Tag_Dateiname" and a
// preview of the first three names. OK renames (never over another file) and closes unless
// ESC stopped the run; failures go to the error list (337).
#include "core/fileops/TagRename.h"
#include "gui/dialogs/fileops/FileOpsRows.h"
#include "gui/widgets/BasisDialog.h"

#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class RowScopeBox;

namespace rh {
class ErrorListPort;
}

class CDlgTagToDateiname : public CBasisDialog {
    Q_OBJECT
public:
    CDlgTagToDateiname(rh::FileOpsRows rows, rh::ErrorListPort& errors, QWidget* parent = nullptr);

    // Whether a run renamed anything (the project is then modified, also after a cancel).
    bool renamedAny() const { return m_renamedAny; }

    QComboBox* patternBox() const { return m_pattern; }
    QPlainTextEdit* preview() const { return m_preview; }
    RowScopeBox* scopeBox() const { return m_scope; }
    QPushButton* placeholderButton(int index) const { return m_placeholders[static_cast<size_t>(index)]; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }

public slots:
    void accept() override;

private:
    void buildControls();
    void collectPreviewRecords();
    void showPreview(const QString& pattern);
    void insertPlaceholder(const char* placeholder);
    void addPattern();
    void removePattern();

    rh::FileOpsRows m_rows;
    rh::ErrorListPort& m_errors;
    std::vector<std::string> m_patterns;
    std::vector<const CListData*> m_previewRecords;
    bool m_renamedAny = false;

    RowScopeBox* m_scope = nullptr;
    QComboBox* m_pattern = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    std::vector<QPushButton*> m_placeholders;
    QPlainTextEdit* m_preview = nullptr;
    QProgressBar* m_progress = nullptr;
};
