#pragma once
// CDlgExportListe, "Exportieren von Listeneinträgen" (dialog 211): exports the rows of the
// row scope with the ticked list columns, in the order the list shows them, into a CSV file
// or into a new .xlsx workbook that is then opened with the desktop's spreadsheet program.
#include "core/exporting/ExportColumns.h"
#include "gui/dialogs/fileops/FileOpsRows.h"
#include "gui/widgets/BasisDialog.h"

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class RowScopeBox;

class CDlgExportListe : public CBasisDialog {
    Q_OBJECT
public:
    // Opens a written workbook; false when the desktop has no program for it.
    using OpenFile = std::function<bool(const std::string& path)>;

    // `checkList`: the list's columns in the header's item order; `displayOrder`: the same
    // columns in the order the list shows them.
    CDlgExportListe(rh::FileOpsRows rows, std::vector<rh::ExportColumn> checkList,
                    std::vector<rh::ExportColumn> displayOrder, QWidget* parent = nullptr, OpenFile open = {});

    RowScopeBox* scopeBox() const { return m_scope; }
    QListWidget* columnList() const { return m_columns; }
    QRadioButton* csvButton() const { return m_csv; }
    QRadioButton* workbookButton() const { return m_workbook; }
    QLineEdit* fileEdit() const { return m_file; }
    QPushButton* browseButton() const { return m_browse; }
    // Where the last workbook was written (empty before).
    const std::string& workbookPath() const { return m_workbookPath; }

    void tickAll(Qt::CheckState state);
    void invertTicks();

public slots:
    void accept() override;
    void reject() override;

private:
    void buildControls();
    void updateTarget();
    void chooseFile();
    std::vector<std::string> tickedCaptions() const;
    bool exportCsv(const std::vector<rh::ExportColumn>& columns);
    bool exportWorkbook(const std::vector<rh::ExportColumn>& columns);
    const std::vector<CListData*>& rowsInScope() const;

    rh::FileOpsRows m_rows;
    std::vector<rh::ExportColumn> m_checkList;
    std::vector<rh::ExportColumn> m_displayOrder;
    OpenFile m_open;
    bool m_running = false;
    std::string m_workbookPath;

    RowScopeBox* m_scope = nullptr;
    QListWidget* m_columns = nullptr;
    QRadioButton* m_csv = nullptr;
    QRadioButton* m_workbook = nullptr;
    QLineEdit* m_file = nullptr;
    QPushButton* m_browse = nullptr;
    QProgressBar* m_progress = nullptr;
};
