#pragma once
// CDlgDoppelteTitel: the result of "Doppelte Titel suchen", one group per set of duplicates,
// the best file first (path, type, bit rate, length, size, list date). A double click on a
// file selects its row in the list; "Alle außer dem besten markieren" closes the window and
// has the rows marked, so that the existing commands remove the rows or the files. The window
// itself deletes nothing.
#include "core/duplicates/DuplicateRowFields.h"

#include <QDialog>

#include <functional>
#include <vector>

class CListData;
class QTreeWidget;
class QTreeWidgetItem;

class CDlgDoppelteTitel : public QDialog {
    Q_OBJECT
public:
    using Rows = std::vector<std::vector<CListData*>>;
    using PathOf = std::function<std::string(const CListData&)>;
    using SelectRow = std::function<void(CListData*)>;

    CDlgDoppelteTitel(const Rows& groups, const PathOf& pathOf, SelectRow selectRow, QWidget* parent = nullptr);

    // True after "Alle außer dem besten markieren".
    bool markRequested() const { return m_mark; }
    QTreeWidget* tree() const { return m_tree; }

private:
    void activated(QTreeWidgetItem* item);

    Rows m_groups;
    SelectRow m_selectRow;
    QTreeWidget* m_tree = nullptr;
    bool m_mark = false;
};
