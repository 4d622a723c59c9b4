#pragma once
// The list's model: row i is the document's displayed record i, list column k shows the
// column id the layout maps to it. Nothing is copied; each visible cell is asked for as it
// is painted, so a million rows cost nothing until they are looked at. The row count is
// set by the view when the document says so (the list is virtual).
#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>

#include <array>

class CListData;

namespace rh {

class CRillenhofDoc;
class ColumnLayout;

class ProjectListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    ProjectListModel(const CRillenhofDoc& doc, const ColumnLayout& layout, QObject* parent = nullptr);

    void setRows(int count);
    // The shown columns or their headers changed.
    void rebuildColumns();
    void refreshRow(int row);

    CListData* recordAt(int row) const;
    int columnIdAt(int listColumn) const; // -1 when out of range

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const CRillenhofDoc& m_doc;
    const ColumnLayout& m_layout;
    int m_rows = 0;
    QStringList m_headers;
    std::array<QIcon, 9> m_typeIcons;
};

} // namespace rh
