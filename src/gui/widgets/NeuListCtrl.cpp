/*
 * A tree widget shown as a flat grid list. setColumns resets everything and sizes each column to
 * its header, and addRow widens columns to fit the row texts in the list font. drawRow paints grid
 * lines over the standard row. addRow never narrows a column.
 */
#include "gui/widgets/NeuListCtrl.h"

#include <QHeaderView>
#include <QPainter>

namespace {
constexpr int kColumnPadding = 12;
}

CNeuListCtrl::CNeuListCtrl(QWidget* parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setSectionsMovable(true);
    header()->setStretchLastSection(false);
}

int CNeuListCtrl::textWidth(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text);
}

void CNeuListCtrl::setColumns(const QStringList& headers)
{
    clearAll();
    setColumnCount(static_cast<int>(headers.size()));
    setHeaderLabels(headers);
    for (int c = 0; c < headers.size(); ++c) {
        headerItem()->setTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        // The header font may differ from the list's: measure with it, as the header shows it.
        const int w = header()->fontMetrics().horizontalAdvance(headers[c]) + kColumnPadding;
        setColumnWidth(c, w);
    }
}

void CNeuListCtrl::addRow(const QStringList& texts)
{
    auto* item = new QTreeWidgetItem(this, texts);
    // Texts beyond the column count are not measured, and each cell gets its full text as a
    // tooltip.
    for (int c = 0; c < texts.size() && c < columnCount(); ++c) {
        item->setToolTip(c, texts[c]);
        const int needed = textWidth(texts[c]) + kColumnPadding;
        if (columnWidth(c) < needed)
            setColumnWidth(c, needed);
    }
}

void CNeuListCtrl::clearAll()
{
    clear();
    setColumnCount(0);
    setHeaderLabels({});
}

void CNeuListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeWidget::drawRow(painter, option, index);
    // Grid lines between rows and columns.
    painter->save();
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    // Starting from minus the scroll offset and walking the sections in visual order keeps the
    // lines under the section borders when the header is scrolled or its columns are moved; hidden
    // sections add no width.
    int x = -header()->offset();
    for (int i = 0; i < header()->count(); ++i) {
        const int logical = header()->logicalIndex(i);
        if (header()->isSectionHidden(logical))
            continue;
        x += header()->sectionSize(logical);
        // x - 1 draws the line on the last pixel of each section.
        painter->drawLine(x - 1, option.rect.top(), x - 1, option.rect.bottom());
    }
    painter->restore();
}
