/*
 * Presents the document's displayed records as a virtual table: the row count is set from outside,
 * and each cell is fetched from the document on request. Columns are the layout's shown column ids
 * in order, and the header texts are cached in m_headers when rebuildColumns runs. The
 * COL_KENNZEICHEN column shows no text, only a file-type icon and a tooltip taken from the
 * record's file name. Both setRows and rebuildColumns reset the model, so attached views drop
 * their selection and re-read everything.
 */
#include "gui/listview/ProjectListModel.h"

#include "core/base/Text.h"
#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/ColumnTable.h"
#include "core/catalogue/FileTypeColumn.h"
#include "core/document/RillenhofDoc.h"
#include "core/catalogue/SettingsFile.h"
#include "gui/resources/Resources.h"

namespace rh {

ProjectListModel::ProjectListModel(const CRillenhofDoc& doc, const ColumnLayout& layout, QObject* parent)
    : QAbstractTableModel(parent), m_doc(doc), m_layout(layout)
{
    // The nine names fill the nine icons in order, so the index fileTypeImage returns selects the
    // matching icon.
    static const char* const names[] = {"filetype-mp3", "filetype-wav", "filetype-midi", "filetype-wma", "filetype-m4a",
                                        "filetype-flac", "filetype-ogg", "filetype-opus", "filetype-aiff"};
    for (size_t i = 0; i < m_typeIcons.size(); ++i)
        m_typeIcons[i] = ownIcon(QString::fromLatin1(names[i]));
    // Headers are built at once, so the model has columns before the first setRows.
    rebuildColumns();
}

void ProjectListModel::setRows(int count)
{
    // A reset, not inserts or removals: views forget their selection and current index, which
    // CMyListView::setRowCount restores when rows are added.
    beginResetModel();
    m_rows = count;
    endResetModel();
}

void ProjectListModel::rebuildColumns()
{
    beginResetModel();
    m_headers.clear();
    for (int c : m_layout.shown())
        m_headers << QString::fromStdString(ColumnLayout::headerText(c, settings()));
    endResetModel();
}

void ProjectListModel::refreshRow(int row)
{
    // With no columns there is no last index, so nothing is emitted.
    if (row >= 0 && row < m_rows && !m_headers.isEmpty())
        emit dataChanged(index(row, 0), index(row, static_cast<int>(m_headers.size()) - 1));
}

CListData* ProjectListModel::recordAt(int row) const
{
    // A row at or past the row count gets nullptr without the document being asked.
    return row < m_rows ? m_doc.displayedAt(row) : nullptr;
}

int ProjectListModel::columnIdAt(int listColumn) const
{
    const auto& shown = m_layout.shown();
    return listColumn >= 0 && listColumn < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(listColumn)] : -1;
}

int ProjectListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ProjectListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant ProjectListModel::data(const QModelIndex& index, int role) const
{
    const CListData* record = recordAt(index.row());
    const int column = columnIdAt(index.column());
    // Rows without a record and list columns without an id give an empty value for every role.
    if (!record || column < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The COL_KENNZEICHEN column shows no text; its content is the icon.
        return column == COL_KENNZEICHEN ? QVariant() : QVariant(QString::fromStdString(displayUtf8(displayText(*record, column))));
    case Qt::DecorationRole:
        if (column == COL_KENNZEICHEN) {
            const int image = fileTypeImage(record->dateiname());
            // A negative image index means no icon for that file name.
            if (image >= 0)
                return m_typeIcons[static_cast<size_t>(image)];
        }
        return {};
    case Qt::ToolTipRole:
        if (column == COL_KENNZEICHEN)
            return QString::fromStdString(fileTypeTip(record->dateiname()));
        return {};
    case Qt::TextAlignmentRole:
        // Columns whose format is 1 are right-aligned; every other format is left-aligned.
        return QVariant::fromValue((m_layout[column].nFormat == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ProjectListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headers.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ProjectListModel::flags(const QModelIndex& index) const
{
    // Rows are dragged out (to another window, a file manager, a player); never edited in place.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

} // namespace rh
