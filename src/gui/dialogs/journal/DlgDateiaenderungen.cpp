/*
 * Shows the file-change journal as a table, newest entry first, and undoes the chosen entry
 * through the UndoRunner the caller gives. Every cell of a row stores that entry's number as user
 * data, which undoChosen passes to the runner with a progress bound to the dialog's bar. After
 * each undo, even a cancelled one, the table is filled anew so the state column shows the result.
 */
#include "gui/dialogs/journal/DlgDateiaenderungen.h"

#include "core/journal/JournalHistory.h"
#include "gui/dialogs/audio/DialogProgress.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

CDlgDateiaenderungen::CDlgDateiaenderungen(UndoRunner undo, QWidget* parent)
    : CBasisDialog(parent), m_runner(std::move(undo))
{
    setWindowTitle(QStringLiteral("Dateiänderungen"));
    auto* layout = new QVBoxLayout(this);
    m_table = new QTableWidget(0, 6, this);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Zeit"), QStringLiteral("Art"),
                                        QStringLiteral("Dateien"), QStringLiteral("Projekt"), QStringLiteral("Zustand")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With single row selection the current item names exactly one entry.
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table);
    m_progress = new QProgressBar(this);
    layout->addWidget(m_progress);
    auto* buttons = new QDialogButtonBox(this);
    m_undo = buttons->addButton(QStringLiteral("Rückgängig machen"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(m_undo, &QPushButton::clicked, this, &CDlgDateiaenderungen::undoChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgDateiaenderungen::reject);
    resize(760, 420);
    fill();
}

void CDlgDateiaenderungen::fill()
{
    const std::vector<rh::JournalItem> history = rh::journalHistory();
    // Rows exist before setItem fills them, one per journal entry.
    m_table->setRowCount(static_cast<int>(history.size()));
    // Newest first: the one a user looks for is nearly always the last.
    int row = 0;
    for (auto it = history.rbegin(); it != history.rend(); ++it, ++row) {
        const rh::JournalEntry& e = it->entry;
        const QStringList cells = {QString::number(e.number), q(rh::journalTimeText(e)), q(e.header.kind),
                                   QString::number(e.fileCount()), q(e.header.project), q(rh::journalStateText(*it))};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Every cell stores the number, so whichever column is current identifies the entry.
            item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(e.number));
            m_table->setItem(row, column, item);
        }
    }
    m_table->resizeColumnsToContents();
    // Row 0 is the newest entry. With an empty journal nothing is selected and undo is disabled.
    if (row > 0)
        m_table->selectRow(0);
    m_undo->setEnabled(row > 0);
}

void CDlgDateiaenderungen::undoChosen()
{
    const QTableWidgetItem* chosen = m_table->currentItem();
    // Without a current item, or while an undo runs, nothing happens.
    if (!chosen || m_running)
        return;
    m_running = true;
    m_undo->setEnabled(false);
    rh::DialogProgress progress(m_progress, this);
    progress.clearCancel();
    const rh::UndoSummary summary = m_runner(chosen->data(Qt::UserRole).toULongLong(), progress);
    m_running = false;
    // fill() also enables the undo button again, based on the new row count.
    fill();
    if (summary.cancelled)
        return;
    // Reports how many files were reset, how many were already as before, and how many were left
    // unchanged.
    QMessageBox::information(this, windowTitle(),
                             QStringLiteral("Zurückgesetzt: %1, schon wie vorher: %2, unverändert gelassen: %3")
                                 .arg(summary.undone)
                                 .arg(summary.alreadyBefore)
                                 .arg(static_cast<int>(summary.leftAlone.size())));
}

void CDlgDateiaenderungen::reject()
{
    if (!m_running) // not while an undo runs: ESC is its stop
        CBasisDialog::reject();
}
