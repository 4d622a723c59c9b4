/*
 * Builds the list-export dialog and, on OK, writes the rows of the chosen scope with the ticked
 * columns either to a CSV file or to a newly named .xlsx workbook. The constructor fills the
 * tickable column list from m_checkList, sets the ticks from the saved column setting and loads
 * the saved CSV path. accept gathers the ticked captions, saves them, matches them against
 * m_displayOrder and hands the result to exportCsv or exportWorkbook. m_running is true around the
 * export, so accept and reject return without effect while it runs. The dialog closes only when
 * the chosen export reports success.
 */
#include "gui/dialogs/exporting/DlgExportListe.h"

#include "core/base/FileNames.h"
#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/exporting/ListExport.h"
#include "gui/dialogs/audio/DialogProgress.h"
#include "gui/dialogs/exporting/SaveFileChooser.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/frame/WaitCursor.h"
#include "gui/widgets/RowScopeBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// The default OpenFile: its result is QDesktopServices' answer, false when Qt could not hand the
// file to a desktop program.
bool openWithDesktop(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(qs(path)));
}

// A new workbook goes into the user's documents folder under a name not yet taken.
std::string newWorkbookPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when Qt reports no documents location or the folder cannot be
    // created.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::homePath();
    return rh::uniqueFileName((folder + QStringLiteral("/Rillenhof-Export.xlsx")).toStdString()).path;
}

} // namespace

// An empty `open` is replaced by openWithDesktop, so m_open is always callable in exportWorkbook.
CDlgExportListe::CDlgExportListe(rh::FileOpsRows rows, std::vector<rh::ExportColumn> checkList,
                                 std::vector<rh::ExportColumn> displayOrder, QWidget* parent, OpenFile open)
    : CBasisDialog(parent), m_rows(std::move(rows)), m_checkList(std::move(checkList)),
      m_displayOrder(std::move(displayOrder)), m_open(open ? std::move(open) : OpenFile(&openWithDesktop))
{
    setObjectName(QStringLiteral("CDlgExportListe"));
    buildControls();
    // The scope box shows how many rows are displayed and how many are selected, for example 120
    // and 3.
    m_scope->setCounts(static_cast<int>(m_rows.displayed.size()), static_cast<int>(m_rows.selected.size()));
    const rh::Profile& s = rh::settings();
    m_file->setText(qs(s.get(rh::key::kExportListeCsvDatei)));
    std::vector<std::string> captions;
    for (const rh::ExportColumn& c : m_checkList)
        captions.push_back(c.caption);
    // One tick per caption is expected back, because the loop below reads ticks[i] for every
    // caption index.
    const std::vector<bool> ticks = rh::initialColumnTicks(captions, s.get(rh::key::kExportListeSpalten));
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* item = new QListWidgetItem(qs(captions[i]), m_columns);
        // Adding ItemIsUserCheckable to the default flags lets the user tick items; the tick
        // buttons and tickedCaptions work on that check state.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
    }
    // CSV is the starting target every time; updateTarget then enables the file field and browse
    // button to match.
    m_csv->setChecked(true);
    updateTarget();
}

void CDlgExportListe::buildControls()
{
    setWindowTitle(QStringLiteral("Exportieren von Listeneinträgen"));
    m_scope = new RowScopeBox(RowScopeBox::Wording::Alle, this);
    m_scope->setTitle(QStringLiteral("Welche Zeilen sollen exportiert werden ?"));

    auto* columns = new QGroupBox(QStringLiteral("Welche Spalten sollen exportiert werden ?"), this);
    m_columns = new QListWidget(columns);
    m_columns->setObjectName(QStringLiteral("Spalten"));
    auto* all = new QPushButton(QStringLiteral("Alle Spalten markieren"), columns);
    auto* none = new QPushButton(QStringLiteral("Keine Spalten markieren"), columns);
    auto* invert = new QPushButton(QStringLiteral("Spaltenmarkierungen umdrehen"), columns);
    // With auto-default off, pressing Enter still triggers OK, the default button, instead of
    // whichever side button has focus.
    for (QPushButton* b : {all, none, invert})
        b->setAutoDefault(false);
    connect(all, &QPushButton::clicked, this, [this] { tickAll(Qt::Checked); });
    connect(none, &QPushButton::clicked, this, [this] { tickAll(Qt::Unchecked); });
    connect(invert, &QPushButton::clicked, this, &CDlgExportListe::invertTicks);
    auto* columnButtons = new QVBoxLayout;
    columnButtons->addWidget(all);
    columnButtons->addWidget(none);
    columnButtons->addWidget(invert);
    columnButtons->addStretch(1);
    auto* columnsLayout = new QHBoxLayout(columns);
    columnsLayout->addWidget(m_columns, 1);
    columnsLayout->addLayout(columnButtons);

    auto* target = new QGroupBox(this);
    m_csv = new QRadioButton(QStringLiteral("als CSV Datei"), target);
    m_workbook = new QRadioButton(QStringLiteral("nach Excel"), target);
    m_workbook->setToolTip(QStringLiteral("Eine Excel-Arbeitsmappe (.xlsx) schreiben und mit dem Tabellenprogramm "
                                          "des Desktops öffnen"));
    // Only m_csv is connected: the two radio buttons are exclusive inside the same group box, so
    // any switch of target toggles m_csv as well.
    connect(m_csv, &QRadioButton::toggled, this, &CDlgExportListe::updateTarget);
    m_file = new QLineEdit(target);
    m_file->setObjectName(QStringLiteral("CSV-Datei"));
    m_browse = new QPushButton(QStringLiteral("..."), target);
    m_browse->setAutoDefault(false);
    // Wide enough for the "..." text plus 24 pixels of padding.
    m_browse->setFixedWidth(m_browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    connect(m_browse, &QPushButton::clicked, this, &CDlgExportListe::chooseFile);
    auto* targetLayout = new QGridLayout(target);
    targetLayout->addWidget(m_csv, 0, 0);
    targetLayout->addWidget(m_file, 0, 1);
    targetLayout->addWidget(m_browse, 0, 2);
    targetLayout->addWidget(m_workbook, 1, 0);
    targetLayout->setColumnStretch(1, 1);

    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    // Starts as an empty bar with range 0 to 1 before any export runs.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(ok, &QPushButton::clicked, this, &CDlgExportListe::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgExportListe::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scope);
    layout->addWidget(columns, 1);
    layout->addWidget(target);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    setMinimumSize(560, 560);
}

// Gives every column the same state; both the "all" and the "none" buttons come through here.
void CDlgExportListe::tickAll(Qt::CheckState state)
{
    for (int i = 0; i < m_columns->count(); ++i)
        m_columns->item(i)->setCheckState(state);
}

void CDlgExportListe::invertTicks()
{
    for (int i = 0; i < m_columns->count(); ++i) {
        QListWidgetItem* item = m_columns->item(i);
        // Any state other than Checked, partial included, becomes Checked.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// The file name and browse button only matter for CSV; the workbook path is chosen automatically
// by newWorkbookPath.
void CDlgExportListe::updateTarget()
{
    m_file->setEnabled(m_csv->isChecked());
    m_browse->setEnabled(m_csv->isChecked());
}

void CDlgExportListe::chooseFile()
{
    // Opens at the current text; a cancelled dialog returns an empty string, which leaves the
    // field as it was.
    const QString chosen = rh::chooseSaveFile(this, m_file->text(), QStringLiteral("CSV Datei (*.csv);;AlleDateien (*)"),
                                              QStringLiteral("csv"));
    if (!chosen.isEmpty())
        m_file->setText(chosen);
}

// Collects captions in the column list's item order, which is the order of m_checkList.
std::vector<std::string> CDlgExportListe::tickedCaptions() const
{
    std::vector<std::string> ticked;
    for (int i = 0; i < m_columns->count(); ++i)
        if (m_columns->item(i)->checkState() == Qt::Checked)
            ticked.push_back(m_columns->item(i)->text().toStdString());
    return ticked;
}

// Returns a reference into m_rows, either the marked rows or all displayed rows, according to the
// scope box at the moment of the call.
const std::vector<CListData*>& CDlgExportListe::rowsInScope() const
{
    return m_rows.scope(m_scope->markedRowsOnly());
}

void CDlgExportListe::accept()
{
    if (m_running)
        return;
    const std::vector<std::string> ticked = tickedCaptions();
    // With no column ticked an error is shown and the dialog stays open; nothing is saved.
    if (ticked.empty()) {
        rh::MessageBoxes::show(this, rh::MessageKind::Error, std::string(rh::loadString(415)));
        return;
    }
    // The column choice is saved before exporting, so it is kept even if the export then fails or
    // is cancelled.
    rh::settings().set(rh::key::kExportListeSpalten, rh::joinColumnSelection(ticked));
    // The ticked captions are matched against m_displayOrder, not m_checkList, so the exported
    // column order comes from m_displayOrder.
    const std::vector<rh::ExportColumn> columns = rh::chosenExportColumns(m_displayOrder, ticked);
    m_running = true;
    const bool done = m_csv->isChecked() ? exportCsv(columns) : exportWorkbook(columns);
    m_running = false;
    // A failed or cancelled export keeps the dialog open for another try.
    if (done)
        CBasisDialog::accept();
}

bool CDlgExportListe::exportCsv(const std::vector<rh::ExportColumn>& columns)
{
    // Surrounding blanks are dropped; a name that is empty after trimming is refused with an
    // error.
    const std::string name = m_file->text().trimmed().toStdString();
    if (name.empty()) {
        rh::MessageBoxes::show(this, rh::MessageKind::Error, std::string(rh::loadString(414)));
        return false;
    }
    // The name is stored before the overwrite question, so a declined overwrite still keeps the
    // typed name.
    rh::settings().set(rh::key::kExportListeCsvDatei, name);
    // When the file exists the user must answer Yes; any other answer returns false and the dialog
    // stays open.
    if (std::filesystem::exists(name)
        && rh::MessageBoxes::show(this, rh::MessageKind::YesNo, rh::tr(416, name)) != rh::Button::Yes)
        return false;
    rh::ExportOutcome outcome;
    {
        CMyWaitCursor wait;
        rh::DialogProgress progress(m_progress, this);
        const std::vector<CListData*>& rows = rowsInScope();
        outcome = rh::exportCsv(name, {rows.data(), rows.size()}, columns, progress);
    }
    // A cancelled export is silent; only a real failure shows outcome.error.
    if (!outcome.ok && !outcome.cancelled)
        rh::MessageBoxes::show(this, rh::MessageKind::Error, outcome.error);
    return outcome.ok;
}

bool CDlgExportListe::exportWorkbook(const std::vector<rh::ExportColumn>& columns)
{
    // Each workbook export takes a fresh path, so no overwrite question is needed here.
    const std::string path = newWorkbookPath();
    rh::ExportOutcome outcome;
    {
        CMyWaitCursor wait;
        rh::DialogProgress progress(m_progress, this);
        const std::vector<CListData*>& rows = rowsInScope();
        outcome = rh::exportXlsx(path, {rows.data(), rows.size()}, columns, progress);
    }
    // Cancellation returns quietly and keeps the dialog open.
    if (outcome.cancelled)
        return false;
    if (!outcome.ok) {
        rh::MessageBoxes::show(this, rh::MessageKind::Error, std::string(rh::loadString(417)) + "\n" + outcome.error);
        return false;
    }
    // Recorded only after a successful write, so workbookPath() stays empty or keeps the previous
    // path when an export fails.
    m_workbookPath = path;
    // A workbook that cannot be opened still counts as done: the user is told where it was saved
    // and the dialog closes.
    if (!m_open(path))
        rh::MessageBoxes::show(this, rh::MessageKind::Information,
                               "Für Excel-Arbeitsmappen ist kein Programm eingerichtet. Die Arbeitsmappe wurde hier gespeichert:\n"
                                   + path);
    return true;
}

void CDlgExportListe::reject()
{
    // Closing is ignored while an export runs, matching the guard in accept.
    if (!m_running)
        CBasisDialog::reject();
}
