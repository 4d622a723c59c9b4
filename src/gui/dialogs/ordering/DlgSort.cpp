/*
 * Runs the sort dialog as a round trip between the key-row controls and rh::SortKeyRows. The
 * constructor fills the rows from the stored keys through readSortKeys. Each change of a column
 * list reads the rows back, lets applyEnablingChain decide which rows are enabled, and shows the
 * result. On OK the rows become a COMPAREPARAMETER, which is written back to the settings.
 * showRows and rowsFromControls are the only bridges between the widgets and the row data.
 */
#include "gui/dialogs/ordering/DlgSort.h"

#include "core/catalogue/SettingsFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CDlgSort::CDlgSort(const std::vector<rh::ColumnChoice>& columns, QWidget* parent)
    : CBasisDialog(parent)
{
    setObjectName(QStringLiteral("CDlgSort"));
    setWindowTitle(QStringLiteral("Sortieren"));

    auto* group = new QGroupBox(QStringLiteral("Sortierkriterien"), this);
    auto* grid = new QGridLayout(group);
    // The arrays are filled slot by slot here, and showRows and rowsFromControls index them by the
    // same k. Every slot must therefore be set before showRows runs below.
    for (int k = 0; k < kKeys; ++k) {
        auto* combo = new QComboBox(group);
        combo->setObjectName(QStringLiteral("Sortierspalte%1").arg(k + 1));
        // The lists come ordered by text; the control only shows them.
        for (const rh::ColumnChoice& c : columns)
            combo->addItem(QString::fromStdString(c.text), c.column);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        auto* box = new QCheckBox(QStringLiteral("Aufsteigend"), group);
        grid->addWidget(combo, k, 0);
        grid->addWidget(box, k, 1);
        m_columns[static_cast<size_t>(k)] = combo;
        m_ascending[static_cast<size_t>(k)] = box;
        // Connected before the first showRows. showRows blocks each list's signals, so filling the
        // controls does not start updateEnabling.
        connect(combo, &QComboBox::currentIndexChanged, this, &CDlgSort::updateEnabling);
    }
    grid->setColumnStretch(0, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(ok, &QPushButton::clicked, this, &CDlgSort::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgSort::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    showRows(rh::readSortKeys(rh::settings(), columns));
    m_columns[0]->setFocus();
}

void CDlgSort::showRows(const rh::SortKeyRows& rows)
{
    for (size_t k = 0; k < rows.size(); ++k) {
        QComboBox* combo = m_columns[k];
        // updateEnabling calls showRows, so without the blocker setCurrentIndex would run
        // updateEnabling again from inside itself.
        const QSignalBlocker quiet(combo);
        // findData gives -1 for a column the list does not offer. max(0, …) then selects the first
        // entry; for example, a stored column 7 that is missing shows entry 0.
        combo->setCurrentIndex(std::max(0, combo->findData(rows[k].column)));
        combo->setEnabled(rows[k].enabled);
        m_ascending[k]->setChecked(rows[k].ascending);
        m_ascending[k]->setEnabled(rows[k].enabled);
    }
}

rh::SortKeyRows CDlgSort::rowsFromControls() const
{
    rh::SortKeyRows rows;
    for (size_t k = 0; k < rows.size(); ++k) {
        const QComboBox* combo = m_columns[k];
        // currentIndex is below 0 only for an empty list, that is, when `columns` was empty. Such
        // a row reads as column -1.
        rows[k].column = combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
        rows[k].ascending = m_ascending[k]->isChecked();
        // The enabled state is read back from the control, so it stays as last shown until
        // applyEnablingChain changes it.
        rows[k].enabled = combo->isEnabled();
    }
    return rows;
}

void CDlgSort::updateEnabling()
{
    rh::SortKeyRows rows = rowsFromControls();
    rh::applyEnablingChain(rows);
    showRows(rows);
}

void CDlgSort::accept()
{
    // m_param is set only here, so parameter() gives the default COMPAREPARAMETER until OK is
    // pressed.
    m_param = rh::compareParameterOf(rowsFromControls());
    rh::writeSortKeys(rh::settings(), m_param);
    CBasisDialog::accept();
}
