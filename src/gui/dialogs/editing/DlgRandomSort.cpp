/*
 * Lets the user put the shown columns into a priority order and then spreads the displayed rows so
 * that rows with equal key values are not bunched together. m_entries holds the order; the list
 * widget is only a view of it and is rebuilt by showEntries after every "Auf"/"Ab" move. The
 * constructor applies the stored setting to m_entries before the list is first filled. arrange
 * derives the keys from m_entries, writes them back to the settings, reorders the document and
 * shows the conflict report, while the dialog stays open.
 */
#include "gui/dialogs/editing/DlgRandomSort.h"

#include "core/document/RillenhofDoc.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/editing/RandomSortKeys.h"
#include "core/editing/SpreadOrder.h"
#include "gui/frame/WaitCursor.h"
#include "gui/widgets/BildButton.h"
#include "gui/widgets/MyStaticTitel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgRandomSort::CDlgRandomSort(rh::EditingContext context, std::vector<rh::ColumnChoice> columns, QWidget* parent)
    : CBasisDialog(parent), m_context(std::move(context)), m_entries(std::move(columns)), m_list(new QListWidget(this)),
      m_report(new QPlainTextEdit(this)), m_up(new CBildButton(this)), m_down(new CBildButton(this))
{
    setObjectName(QStringLiteral("CDlgRandomSort"));
    setWindowTitle(QStringLiteral("Wahlfreies Sortieren"));
    auto* title = new CMyStaticTitel(this);
    title->setText(QStringLiteral("Es werden alle Zeilen der Liste wahlfrei sortiert.\r\nDie Sortierung erfolgt in der "
                                  "Reihenfolge der ausgewählten Priorität."));

    // The stored setting is applied to m_entries before anything is shown, so the first
    // showEntries call already reflects it.
    rh::placeStoredKeys(m_entries, rh::settings().get(rh::key::kRandomSortNr));
    m_up->setImages(241, 241);
    m_down->setImages(240, 240);
    m_up->setToolTip(QStringLiteral("Auf"));
    m_down->setToolTip(QStringLiteral("Ab"));
    m_up->setObjectName(QStringLiteral("Auf"));
    m_down->setObjectName(QStringLiteral("Ab"));
    connect(m_up, &QPushButton::clicked, this, &CDlgRandomSort::moveUp);
    connect(m_down, &QPushButton::clicked, this, &CDlgRandomSort::moveDown);
    connect(m_list, &QListWidget::currentRowChanged, this, &CDlgRandomSort::updateButtons);

    auto* priority = new QGroupBox(QStringLiteral("Priorität der Sortierung"), this);
    auto* moves = new QVBoxLayout;
    moves->addWidget(m_up);
    moves->addWidget(m_down);
    moves->addStretch(1);
    auto* priorityLayout = new QHBoxLayout(priority);
    priorityLayout->addWidget(m_list, 1);
    priorityLayout->addLayout(moves);

    auto* statistics = new QGroupBox(QStringLiteral("Statistik"), this);
    m_report->setReadOnly(true);
    auto* statisticsLayout = new QVBoxLayout(statistics);
    statisticsLayout->addWidget(m_report);

    auto* sort = new QPushButton(QStringLiteral("Sortieren"), this);
    sort->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(sort, &QPushButton::clicked, this, &CDlgRandomSort::arrange);
    connect(cancel, &QPushButton::clicked, this, &CDlgRandomSort::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(sort);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Es werden nur die ersten 3 Einträge verwendet !"), this));
    layout->addWidget(priority, 1);
    layout->addWidget(statistics);
    layout->addLayout(buttons);
    resize(460, 520);
    // Selects the first entry, or no entry at all when the column list is empty.
    showEntries(0);
}

void CDlgRandomSort::showEntries(int selected)
{
    // Clearing and refilling would fire currentRowChanged for each step; the blocker silences
    // that, and updateButtons is called once at the end instead.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const rh::ColumnChoice& c : m_entries) {
        auto* item = new QListWidgetItem(QString::fromStdString(c.text), m_list);
        // Each item carries its column number under Qt::UserRole, alongside the shown text.
        item->setData(Qt::UserRole, c.column);
    }
    // With no entries the current row is -1, so updateButtons disables both move buttons.
    m_list->setCurrentRow(m_entries.empty() ? -1 : selected);
    updateButtons();
}

void CDlgRandomSort::updateButtons()
{
    // Both buttons follow the same test; what happens at the top or bottom edge is left to
    // moveEntryUp and moveEntryDown.
    const bool any = m_list->currentRow() >= 0;
    m_up->setEnabled(any);
    m_down->setEnabled(any);
}

void CDlgRandomSort::moveUp()
{
    // The returned index is the entry's new position, and showEntries reselects it so repeated
    // clicks keep moving the same entry, e.g. the entry at row 2 moves up and row 1 becomes
    // current.
    if (m_list->currentRow() >= 0)
        showEntries(static_cast<int>(rh::moveEntryUp(m_entries, static_cast<size_t>(m_list->currentRow()))));
}

void CDlgRandomSort::moveDown()
{
    if (m_list->currentRow() >= 0)
        showEntries(static_cast<int>(rh::moveEntryDown(m_entries, static_cast<size_t>(m_list->currentRow()))));
}

void CDlgRandomSort::arrange()
{
    m_report->clear();
    // The keys are stored before sorting, so the next dialog starts from this priority even if the
    // sort finds conflicts.
    const std::vector<int> keys = rh::randomSortKeys(m_entries);
    rh::settings().set(rh::key::kRandomSortNr, rh::randomSortNrText(keys));
    // The report names key k by the text of m_entries[k], pairing the keys with the leading
    // entries in priority order.
    std::vector<std::string> keyTexts;
    for (size_t k = 0; k < keys.size(); ++k)
        keyTexts.push_back(m_entries[k].text);
    rh::SpreadResult spread;
    {
        CMyWaitCursor wait;
        spread = rh::spreadOrder(m_context.doc.displayedRows(), keys);
        m_context.doc.arrangeDisplayed(spread.order);
    }
    // The report uses CR-LF line ends; removing '\r' leaves plain '\n' breaks for the text view.
    m_report->setPlainText(QString::fromStdString(rh::spreadReport(keyTexts, spread.conflicts)).remove(QLatin1Char('\r')));
    m_context.changed();
}
