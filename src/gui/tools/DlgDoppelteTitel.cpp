/*
 * Shows groups of duplicate files as a two-level tree: one parent item per group and one child per
 * file with its fields, the first file in bold. Each child stores its group and position packed
 * into one 64-bit value, which activated unpacks to hand the record to the selectRow callback. The
 * mark button sets m_mark and accepts; Close rejects.
 */
#include "gui/tools/DlgDoppelteTitel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

CDlgDoppelteTitel::CDlgDoppelteTitel(const Rows& groups, const PathOf& pathOf, SelectRow selectRow, QWidget* parent)
    : QDialog(parent)
    , m_groups(groups)
    , m_selectRow(std::move(selectRow))
{
    setWindowTitle(QStringLiteral("Doppelte Titel"));
    setObjectName(QStringLiteral("DlgDoppelteTitel"));
    auto* layout = new QVBoxLayout(this);
    // The total number of files over all groups, for the label.
    size_t files = 0;
    for (const auto& g : m_groups)
        files += g.size();
    layout->addWidget(new QLabel(QStringLiteral("%1 Gruppen mit zusammen %2 Dateien; die beste Datei steht jeweils oben.")
                                     .arg(m_groups.size())
                                     .arg(files),
                                 this));
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderLabels({QStringLiteral("Pfad"), QStringLiteral("Typ"), QStringLiteral("Bit-Rate"),
                             QStringLiteral("Länge"), QStringLiteral("Größe"), QStringLiteral("Listendatum")});
    m_tree->setRootIsDecorated(true);
    for (size_t g = 0; g < m_groups.size(); ++g) {
        auto* group = new QTreeWidgetItem(m_tree, {QStringLiteral("Gruppe %1 (%2 Dateien)").arg(g + 1).arg(m_groups[g].size())});
        group->setFirstColumnSpanned(true);
        for (size_t i = 0; i < m_groups[g].size(); ++i) {
            const rh::DuplicateRowFields f = rh::duplicateRowFields(*m_groups[g][i], pathOf(*m_groups[g][i]));
            auto* item = new QTreeWidgetItem(group, {q(f.path), q(f.type), q(f.bitRate), q(f.length), q(f.size), q(f.listDate)});
            // The group goes into the upper 32 bits and the file's position into the lower: group
            // 2, file 5 gives (2 << 32) | 5 = 8589934597.
            item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(g << 32 | i));
            // The first file of each group, the best one, is set in bold in all six columns.
            if (i == 0) {
                QFont bold = item->font(0);
                bold.setBold(true);
                for (int c = 0; c < 6; ++c)
                    item->setFont(c, bold);
            }
        }
    }
    m_tree->expandAll();
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(m_tree);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) { activated(item); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // m_mark is set before accept(), so markRequested() is already true when the dialog's exec
    // returns.
    QPushButton* mark = buttons->addButton(QStringLiteral("Alle außer dem besten markieren"), QDialogButtonBox::AcceptRole);
    mark->setObjectName(QStringLiteral("markieren"));
    connect(mark, &QPushButton::clicked, this, [this] {
        m_mark = true;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(900, 500);
}

void CDlgDoppelteTitel::activated(QTreeWidgetItem* item)
{
    // Group rows have no parent and no stored value, so only file rows select anything.
    if (!item || !item->parent() || !m_selectRow)
        return;
    const qulonglong at = item->data(0, Qt::UserRole).toULongLong();
    // Unpacks the value stored above: 8589934597 >> 32 = 2 and 8589934597 & 0xFFFFFFFF = 5, which
    // gives m_groups[2][5].
    m_selectRow(m_groups[at >> 32][at & 0xFFFFFFFFu]);
}
