#pragma once
// CNeuListCtrl: a report list with grid lines, movable columns and whole-row selection,
// filled from string lists: every column at least as wide as its texts plus 12 pixels.
#include <QStringList>
#include <QTreeWidget>

class CNeuListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CNeuListCtrl(QWidget* parent = nullptr);

    // Replaces all columns (left-aligned, as wide as their header plus 12) and removes all rows.
    void setColumns(const QStringList& headers);
    // Appends a row; a column narrower than its new text plus 12 pixels is widened.
    void addRow(const QStringList& texts);
    // No columns, no rows.
    void clearAll();

    int textWidth(const QString& text) const;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
