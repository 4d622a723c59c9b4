/*
 * A group box with two radio buttons whose texts and enabled state come from rh::rowScopeChoice
 * for the current row counts. The InAllen wording takes its texts from string-table entries 425
 * and 426 instead, and the choice also decides which button is checked.
 */
#include "gui/widgets/RowScopeBox.h"

#include "core/base/StringTable.h"
#include "core/fileops/RowScope.h"

#include <QRadioButton>
#include <QVBoxLayout>

RowScopeBox::RowScopeBox(Wording wording, QWidget* parent)
    : QGroupBox(parent), m_wording(wording), m_all(new QRadioButton(this)), m_marked(new QRadioButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_all);
    layout->addWidget(m_marked);
    // Starting with zero counts gives both buttons text before the first real counts arrive.
    setCounts(0, 0);
}

void RowScopeBox::setCounts(int displayedRows, int selectedRows)
{
    const rh::RowScopeChoice choice = rh::rowScopeChoice(displayedRows, selectedRows);
    if (m_wording == Wording::Alle) {
        m_all->setText(QString::fromStdString(choice.allRowsText));
        m_marked->setText(QString::fromStdString(choice.markedRowsText));
    } else {
        m_all->setText(QString::fromStdString(rh::tr(425, displayedRows)));
        m_marked->setText(QString::fromStdString(rh::tr(426, selectedRows)));
    }
    m_marked->setEnabled(choice.markedRowsEnabled);
    (choice.scope == rh::SCOPE_MARKED_ROWS ? m_marked : m_all)->setChecked(true);
}

bool RowScopeBox::markedRowsOnly() const
{
    return m_marked->isChecked();
}
