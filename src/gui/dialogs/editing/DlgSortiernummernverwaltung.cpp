/*
 * Gives the rows in scope ascending sort numbers from a start value and an interval, and can sort
 * the list by them. number reads both edits, lets checkNumbering refuse the combination, writes
 * with numberRows, optionally sorts, and refreshes the statistics. The statistics show the sort
 * numbers of the first and last displayed and selected rows and are refreshed at construction and
 * after every numbering or sort. The dialog stays open, so it can number and sort several times.
 */
#include "gui/dialogs/editing/DlgSortiernummernverwaltung.h"

#include "core/document/RillenhofDoc.h"
#include "core/editing/SortNumbers.h"
#include "core/ordering/CompareParameter.h"
#include "gui/frame/WaitCursor.h"
#include "gui/listview/MyListView.h"
#include "gui/widgets/RowScopeBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>

CDlgSortiernummernverwaltung::CDlgSortiernummernverwaltung(rh::EditingContext context, QWidget* parent)
    : CBasisDialog(parent), m_context(std::move(context)), m_scope(new RowScopeBox(RowScopeBox::Wording::Alle, this)),
      m_first(new QLineEdit(QStringLiteral("10"), this)), m_step(new QLineEdit(QStringLiteral("10"), this)),
      m_sortAfter(new QCheckBox(QStringLiteral("Sortieren nach aufsteigenden Sortiernummern"), this)),
      m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("CDlgSortiernummernverwaltung"));
    setWindowTitle(QStringLiteral("Sortiernummernverwaltung"));
    // The scope box is given the displayed and the selected row counts to show.
    m_scope->setCounts(m_context.doc.displayedCount(), m_context.list.selectedCount());
    m_first->setObjectName(QStringLiteral("Erste"));
    m_step->setObjectName(QStringLiteral("Intervall"));
    auto* numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("Nummer der 1. Zeile"), m_first);
    numbers->addRow(QStringLiteral("Intervall"), m_step);

    auto* statistics = new QGroupBox(QStringLiteral("Statistik"), this);
    auto* statisticsLayout = new QFormLayout(statistics);
    // The label order fixes the meaning of m_statistics[0..3] that showStatistics relies on.
    const char* labels[] = {"Sortiernummer der ersten Zeile", "Sortiernummer der letzten Zeile",
                            "Sortiernummer der ersten markierten Zeile", "Sortiernummer der letzten markierten Zeile"};
    for (int i = 0; i < 4; ++i) {
        m_statistics[i] = new QLineEdit(statistics);
        m_statistics[i]->setReadOnly(true);
        m_statistics[i]->setAlignment(Qt::AlignRight);
        statisticsLayout->addRow(QString::fromUtf8(labels[i]), m_statistics[i]);
    }
    // The bar shows no text; it only jumps to full once numbering has finished.
    m_progress->setTextVisible(false);

    auto* start = new QPushButton(QStringLiteral("Start"), this);
    start->setDefault(true);
    auto* sort = new QPushButton(QStringLiteral("Sortieren"), this);
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    connect(start, &QPushButton::clicked, this, &CDlgSortiernummernverwaltung::number);
    connect(sort, &QPushButton::clicked, this, &CDlgSortiernummernverwaltung::sortBySortNumber);
    connect(close, &QPushButton::clicked, this, &CDlgSortiernummernverwaltung::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start);
    buttons->addWidget(sort);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scope);
    layout->addLayout(numbers);
    layout->addWidget(m_sortAfter);
    layout->addWidget(statistics);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    // The dialog cannot be shrunk below the minimum size its layout needs.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    showStatistics();
}

std::optional<long long> CDlgSortiernummernverwaltung::readNumber(QLineEdit* edit)
{
    // After trimming, std::from_chars reads a base-10 integer: " 20 " gives 20, "-5" gives -5,
    // while "+5", "1e3" (stops after the 1) and values beyond long long are refused by the test
    // below.
    const std::string text = edit->text().trimmed().toStdString();
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number is accepted only when it fills the whole text; empty text is refused as well.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        m_context.messages.message(rh::MessageKind::Error, "Bitte geben Sie eine ganze Zahl ein.");
        // The offending edit gets focus with its text selected so it can be retyped at once.
        edit->setFocus();
        edit->selectAll();
        return std::nullopt;
    }
    return value;
}

bool CDlgSortiernummernverwaltung::number()
{
    const auto first = readNumber(m_first);
    // The interval is read only when the start value was accepted, so at most one error message is
    // shown.
    const auto step = first ? readNumber(m_step) : std::nullopt;
    if (!first || !step)
        return false;
    const std::vector<CListData*> rows = m_context.rowsInScope(m_scope->markedRowsOnly());
    // checkNumbering sees the row count, start and interval; any message it returns is shown and
    // nothing is changed. The values are narrowed to int32_t below only after this check has
    // passed.
    if (const auto error = rh::checkNumbering(rows.size(), *first, *step)) {
        m_context.messages.message(rh::MessageKind::Error, *error);
        return false;
    }
    {
        CMyWaitCursor wait;
        // With zero rows the range would be 0 to 0, which QProgressBar shows as a busy indicator;
        // max(1, ...) avoids that.
        m_progress->setRange(0, std::max(1, static_cast<int>(rows.size())));
        rh::numberRows(rows, static_cast<int32_t>(*first), static_cast<int32_t>(*step));
        // The bar shows no intermediate steps; it is set to full after numberRows returns.
        m_progress->setValue(m_progress->maximum());
    }
    // The records are marked changed before the optional sort, which then works on the new
    // numbers.
    m_context.doc.recordsChanged();
    if (m_sortAfter->isChecked())
        sortBySortNumber();
    m_context.changed();
    showStatistics();
    return true;
}

void CDlgSortiernummernverwaltung::sortBySortNumber()
{
    COMPAREPARAMETER param;
    // The sort number column is the only key of the sort.
    param.addKey(COL_SORTNR, 1);
    m_context.list.sortBy(param);
    m_context.changed();
    showStatistics();
}

void CDlgSortiernummernverwaltung::showStatistics()
{
    // A missing row shows as an empty field.
    const auto numberText = [](const CListData* r) { return r ? QString::number(r->m_nSortNr) : QString(); };
    const int rows = m_context.doc.displayedCount();
    const std::vector<int> selected = m_context.list.selectedRows();
    m_statistics[0]->setText(numberText(rows > 0 ? m_context.doc.displayedAt(0) : nullptr));
    m_statistics[1]->setText(numberText(rows > 0 ? m_context.doc.displayedAt(rows - 1) : nullptr));
    // The first and last entries of selectedRows give the values shown for the marked rows; with
    // no selection both fields are empty.
    m_statistics[2]->setText(numberText(selected.empty() ? nullptr : m_context.doc.displayedAt(selected.front())));
    m_statistics[3]->setText(numberText(selected.empty() ? nullptr : m_context.doc.displayedAt(selected.back())));
}
