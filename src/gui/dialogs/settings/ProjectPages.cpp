/*
 * Implements the directory-substitution page and its entry dialog. The page copies the project's
 * rows into m_rows when built and mirrors them in the list control, so list item i shows
 * m_rows[i]. New, change and delete update both together and mark the page modified. Entries are
 * edited through m_edit, which by default runs the modal entry dialog on a copy of the row and
 * hands it back only on OK. Only write passes m_rows back to the project data, then runs the
 * written callback.
 */
#include "gui/dialogs/settings/ProjectPages.h"

#include "core/base/StringTable.h"
#include "core/catalogue/ProjektData.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/widgets/MyStaticTitel.h"
#include "gui/widgets/NeuListCtrl.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rh {
namespace {

const QString kTitle = QStringLiteral("Jeder  Verzeichnisname in 'Alt' wird durch den Verzeichnisnamen in\n"
                                      "'Neu' temporär beim Dateiexport und beim Abspielen ersetzt.");

QString text(int id)
{
    return QString::fromStdString(std::string(loadString(id)));
}

// The three cells follow the column order set in fill: the active flag as Ja or Nein, then the old
// and the new directory.
QStringList cellsOf(const SubstitutionRow& r)
{
    return {r.active ? QStringLiteral("Ja") : QStringLiteral("Nein"), QString::fromStdString(r.alt),
            QString::fromStdString(r.neu)};
}

} // namespace

CDlgVerzeichnis::CDlgVerzeichnis(const SubstitutionRow& row, QWidget* parent)
    : CBasisDialog(parent), m_alt(new QLineEdit(QString::fromStdString(row.alt), this)),
      m_neu(new QLineEdit(QString::fromStdString(row.neu), this)), m_active(new QCheckBox(QStringLiteral("Aktiv"), this))
{
    setWindowTitle(QStringLiteral("Verzeichnis - Ersetzung"));
    m_alt->setObjectName(QStringLiteral("ctl1182"));
    m_neu->setObjectName(QStringLiteral("ctl1183"));
    m_active->setObjectName(QStringLiteral("ctl1326"));
    m_active->setChecked(row.active);

    auto* titel = new CMyStaticTitel(this);
    titel->setText(kTitle);
    titel->setMinimumHeight(46);
    auto* grid = new QGridLayout;
    // Each entry pairs a line edit with its label text and the number used in its browse button's
    // object name.
    const std::pair<QLineEdit*, std::pair<const char*, int>> rows[] = {{m_alt, {"Alt", 1184}}, {m_neu, {"Neu", 1185}}};
    int r = 0;
    for (const auto& [edit, label] : rows) {
        auto* browse = new QPushButton(QStringLiteral("..."), this);
        browse->setObjectName(QStringLiteral("ctl%1").arg(label.second));
        browse->setFixedWidth(32);
        // The edit is captured by value, so each button browses into its own field. The this-> is
        // needed because the local pointer named browse hides the member function.
        connect(browse, &QPushButton::clicked, this, [this, e = edit] { this->browse(e); });
        edit->setMinimumWidth(360);
        grid->addWidget(new QLabel(QString::fromUtf8(label.first), this), r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(browse, r++, 2);
    }
    // r is 2 after the loop, so the check box sits under the two edit rows.
    grid->addWidget(m_active, r, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titel);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

SubstitutionRow CDlgVerzeichnis::row() const
{
    // Built from the controls as they are now; the page reads it only after the dialog was
    // accepted.
    return {m_active->isChecked(), m_alt->text().toStdString(), m_neu->text().toStdString()};
}

void CDlgVerzeichnis::browse(QLineEdit* edit)
{
    // The chooser starts in the field's current text. An empty result (cancelled) or the same
    // directory leaves the field untouched.
    const QString chosen = QFileDialog::getExistingDirectory(this, text(323), edit->text(), QFileDialog::ShowDirsOnly);
    if (!chosen.isEmpty() && chosen != edit->text())
        edit->setText(chosen);
}

CPageParamVerz::CPageParamVerz(CProjektData& params, std::function<void()> written, QWidget* parent)
    : ParamPage(parent), m_params(params), m_written(std::move(written)), m_rows(substitutionRows(params)),
      m_list(new CNeuListCtrl(this)), m_new(new QPushButton(QStringLiteral("Neu"), this)),
      m_change(new QPushButton(QStringLiteral("Ändern"), this)), m_delete(new QPushButton(QStringLiteral("Löschen"), this))
{
    m_list->setObjectName(QStringLiteral("ctl1322"));
    m_new->setObjectName(QStringLiteral("ctl1323"));
    m_change->setObjectName(QStringLiteral("ctl1324"));
    m_delete->setObjectName(QStringLiteral("ctl1325"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The default editor replaces the row only on OK. Its return value tells addEntry and
    // changeEntry whether to take the row.
    m_edit = [this](SubstitutionRow& row) {
        CDlgVerzeichnis dialog(row, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        row = dialog.row();
        return true;
    };

    auto* titel = new CMyStaticTitel(this);
    titel->setText(kTitle);
    titel->setMinimumHeight(46);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_new);
    buttons->addWidget(m_change);
    buttons->addWidget(m_delete);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titel);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_new, &QPushButton::clicked, this, &CPageParamVerz::addEntry);
    connect(m_change, &QPushButton::clicked, this, &CPageParamVerz::changeEntry);
    connect(m_delete, &QPushButton::clicked, this, &CPageParamVerz::deleteEntries);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CPageParamVerz::updateButtons);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { changeEntry(); });
    // fill ends with updateButtons, so Ändern and Löschen start disabled while nothing is
    // selected.
    fill();
}

void CPageParamVerz::fill()
{
    m_list->setColumns({text(423), text(419), text(420)});
    for (const SubstitutionRow& r : m_rows)
        m_list->addRow(cellsOf(r));
    updateButtons();
}

std::vector<int> CPageParamVerz::selectedRows() const
{
    std::vector<int> rows;
    // Walking every item, rather than asking for the selection, yields ascending indices, which
    // deleteEntries relies on.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            rows.push_back(i);
    return rows;
}

void CPageParamVerz::updateButtons()
{
    const size_t n = selectedRows().size();
    // Ändern needs exactly one selected row, Löschen at least one. With two selected, Ändern is
    // off and Löschen is on.
    m_change->setEnabled(n == 1);
    m_delete->setEnabled(n >= 1);
}

void CPageParamVerz::addEntry()
{
    SubstitutionRow row; // "Aktiv" ticked
    if (!m_edit(row))
        return;
    m_rows.push_back(row);
    m_list->addRow(cellsOf(row));
    m_list->clearSelection();
    // Selecting only the new last row fires itemSelectionChanged, so Ändern becomes enabled for
    // it.
    m_list->topLevelItem(m_list->topLevelItemCount() - 1)->setSelected(true);
    markModified();
}

void CPageParamVerz::changeEntry()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    // The dialog edits a copy, so a cancelled dialog leaves m_rows untouched. A double click can
    // run this with several rows selected; only the topmost is changed.
    SubstitutionRow row = m_rows[static_cast<size_t>(rows.front())];
    if (!m_edit(row))
        return;
    m_rows[static_cast<size_t>(rows.front())] = row;
    const QStringList cells = cellsOf(row);
    for (int c = 0; c < cells.size(); ++c)
        m_list->topLevelItem(rows.front())->setText(c, cells[c]);
    markModified();
}

void CPageParamVerz::deleteEntries()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    // The confirmation text gets the number of selected rows.
    if (MessageBoxes::show(this, MessageKind::YesNo, rh::tr(421, static_cast<int>(rows.size()))) != Button::Yes)
        return;
    // Erases from the highest index down, so the indices still to come stay valid. With rows 1 and
    // 3 selected, 3 goes first and then 1; in ascending order, the old row 3 would already have
    // moved to index 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        m_rows.erase(m_rows.begin() + *it);
        // takeTopLevelItem detaches the item from the list, and delete frees it.
        delete m_list->takeTopLevelItem(*it);
    }
    // The removed rows were the selection, so the buttons are updated for the new selection.
    updateButtons();
    markModified();
}

void CPageParamVerz::write()
{
    // The sheet calls write only for a modified page, so the callback runs only after a real
    // change.
    writeSubstitutions(m_params, m_rows);
    if (m_written)
        m_written();
}

} // namespace rh
