#pragma once
// CMyListView: the lower pane of the main window, the rows of the project. Its selection is
// the set of marked rows that every bulk command works on; it keeps the column layout
// (order, widths, visibility in the settings), sorts by header click, and tells the window
// the counts and the current record whenever the selection settles.
#include "core/catalogue/ColumnLayout.h"
#include "core/document/DocPorts.h"

#include <QList>
#include <QTableView>
#include <QTimer>

#include <array>
#include <vector>

class CListData;
class COMPAREPARAMETER;
class QAction;

namespace rh {

class CRillenhofDoc;
class ListDragDrop;
class ProjectListModel;

class CMyListView final : public QTableView, public SelectionPort, public DocObserver {
    Q_OBJECT
public:
    CMyListView(CRillenhofDoc& doc, QWidget* parent = nullptr);
    ~CMyListView() override;

    ColumnLayout& columns() { return m_layout; }
    ProjectListModel* listModel() const { return m_model; }
    // Dragging rows out, dropping records and files in (ListDragDrop.h).
    ListDragDrop* dragDrop() const { return m_dragDrop; }
    // Writes order, widths and visibility of the columns to the settings.
    void saveLayout();
    // After the set of shown columns changed: the columns anew from the settings.
    void rebuildColumns();

    // The context menu's entries (commands of the main window; nullptr = separator).
    void setContextActions(const QList<QAction*>& actions) { m_contextActions = actions; }

    // Sorts through the document; the header shows the first key's arrow.
    void sortBy(const COMPAREPARAMETER& param);
    // -1: no arrow; otherwise a down arrow for direction -1, an up arrow for any other.
    void SetSortIndicator(int column, int direction);
    // The arrow the header shows: -1 down, +1 up, 0 none; `column` gets its column id.
    int sortArrow(int* column = nullptr) const;
    // "Nur markierte Zeilen anzeigen".
    void showOnlyMarkedRows();
    // "Gehe zum ersten markierten Datensatz".
    void scrollToFirstMarked();

    int selectedCount() const;
    // The record of the one selected row; nullptr with none or several.
    CListData* currentRecord() const;
    // The record form changed a record (HINT_RECORD_CHANGED).
    void recordEdited(CListData* record);

    bool updateLock() const { return m_bUpdateLock; }
    void setUpdateLock(bool lock) { m_bUpdateLock = lock; }
    // Counts and current record now (the end of a bulk change).
    void selectionSettled();

    // SelectionPort
    std::vector<int> selectedRows() override;
    int focusedRow() override;
    void setSelection(const std::vector<int>& rows, int focusRow) override;
    void SetRowMarks(MarkMode mode, int row = -1);
    void setRowMarks(MarkMode mode, int row = -1) override { SetRowMarks(mode, row); }
    void setRowCount(int count) override;

    // DocObserver
    void onDocUpdate(DocHint hint, CListData* record) override;

signals:
    // UpdateStatusCounts: rows of the list and the selected records.
    void statusCounts(int rows, const std::vector<const CListData*>& selected);
    // ShowCurrentRecord (HINT_SHOW_RECORD): the one selected record, or nullptr.
    void currentRecordChanged(CListData* record);
    void deleteRequested();
    // A changed record was reported while not exactly one row is selected.
    void editWithoutSingleRow();

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyLayout();
    void showSortArrow();
    std::array<int, ColumnLayout::kColumns> fittedDefaultWidths() const;
    void headerClicked(int listColumn);
    void applyMarks();
    void clearList();
    std::vector<std::pair<int, int>> selectedRanges() const;
    void selectRanges(const std::vector<std::pair<int, int>>& ranges, bool select);

    CRillenhofDoc& m_doc;
    ColumnLayout m_layout;
    ProjectListModel* m_model = nullptr;
    ListDragDrop* m_dragDrop = nullptr;
    QList<QAction*> m_contextActions;
    QTimer m_settle;
    bool m_bUpdateLock = false;
    int m_arrowColumn = -1;   // column id of the arrow, -1 none
    int m_arrowDirection = 0; // -1 down, +1 up
};

} // namespace rh
