/*
 * A dialog that walks a folder for audio files of the ticked types on a worker thread. It lists
 * the found files with those not yet in the project marked, and takes the marked ones into the
 * document. scan saves the choice and starts a QThread that runs m_walker, which reports counts
 * through queued calls. When the thread finishes, walkDone moves its result into m_entries and
 * fills the list. A non-null m_thread means a walk is running, and the buttons, ESC and closing
 * all check it. A stop only sets m_stop, which StopFlag shows to the walk. A close asked for
 * during the walk is carried out in walkDone.
 */
#include "gui/dialogs/audio/DlgReadAudiofiles.h"

#include "core/base/StringTable.h"
#include "core/document/RillenhofDoc.h"
#include "core/catalogue/SettingsFile.h"
#include "core/sync/SyncFolders.h"
#include "gui/dialogs/audio/DialogProgress.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/frame/WaitCursor.h"
#include "gui/widgets/MyStaticTitel.h"
#include "gui/widgets/NeuListCtrl.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString qs(std::string_view text)
{
    // The size is passed explicitly, so views without a terminating null convert correctly.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The stop request of the walk, read on the worker thread.
class StopFlag final : public rh::ProgressPort {
public:
    // Holds a reference to the dialog's flag. The dialog waits for the thread before it is
    // destroyed.
    explicit StopFlag(const std::atomic<bool>& stop) : m_stop(stop) {}
    void start(int, int) override {}
    void position(int) override {}
    void end() override {}
    // Only the cancel test does anything; the walk's counts arrive through onFound instead.
    bool cancelRequested() override { return m_stop.load(); }
    void clearCancel() override {}

private:
    const std::atomic<bool>& m_stop;
};

// Each row stores an index into m_entries, not its row number, because the only-new filter makes
// rows and entries differ.
constexpr int kEntryRole = Qt::UserRole;
constexpr int kProgressStep = 500; // rows between two repaints of the bar while listing
constexpr int kMinimumWidth = 480;
// The type boxes in their order on the dialog.
constexpr bool rh::FileTypeChoice::* kTypeFlags[] = {
    &rh::FileTypeChoice::wav,  &rh::FileTypeChoice::mp3, &rh::FileTypeChoice::midi,
    &rh::FileTypeChoice::wma,  &rh::FileTypeChoice::m4a, &rh::FileTypeChoice::flac,
    &rh::FileTypeChoice::ogg,  &rh::FileTypeChoice::opus, &rh::FileTypeChoice::aiff};

} // namespace

CDlgReadAudiofiles::CDlgReadAudiofiles(rh::CRillenhofDoc& doc, rh::ErrorListPort& errors, QWidget* parent)
    : CBasisDialog(parent), m_doc(doc), m_errors(errors)
{
    // scan's thread calls whatever m_walker holds; by default that is scanFolder, with the
    // StopFlag as its cancel port.
    m_walker = [](const std::string& folder, bool recurse, const std::vector<std::string>& extensions,
                  rh::ProgressPort& cancel, const std::function<void(size_t)>& onFound) {
        return rh::scanFolder(folder, recurse, extensions, &cancel, onFound);
    };
    setObjectName(QStringLiteral("CDlgReadAudiofiles"));
    buildControls();
    loadChoice();
    // Fills the counters and the state of "Übernehmen" before any scan.
    selectionChanged();
}

CDlgReadAudiofiles::~CDlgReadAudiofiles()
{
    // A dialog destroyed during a walk first asks the walk to stop, then waits for it, so the
    // thread does not run on after the dialog's members are gone.
    if (m_thread) {
        m_stop = true;
        m_thread->wait();
        delete m_thread;
    }
}

void CDlgReadAudiofiles::buildControls()
{
    setWindowTitle(QStringLiteral("Einlesen von Audiodateien"));

    m_title = new CMyStaticTitel(this);
    m_title->setText(QStringLiteral("Einlesen aller Audiodateien.\n\nNoch nicht im Projekt stehende Audiodateien werden "
                                    "markiert und können dann mit dem Pushbutton \"Übernehmen\" in das aktuelle Projekt "
                                    "übernommen werden."));

    auto* folderLabel = new QLabel(QStringLiteral("Verzeichnis"), this);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("Verzeichnis"));
    folderLabel->setBuddy(m_folder);
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_browse->setFixedWidth(m_browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    m_browse->setToolTip(qs(rh::loadString(323)));
    connect(m_browse, &QPushButton::clicked, this, &CDlgReadAudiofiles::chooseFolder);

    m_recurse = new QCheckBox(QStringLiteral("Mit Unterverzeichnissen"), this);
    const char* typeTexts[] = {"*.WAV", "*.MP3", "*.MIDI", "*.WMA", "*.M4A", "*.FLAC", "*.OGG", "*.OPUS", "*.AIFF"};
    // typeTexts must be in the same order as kTypeFlags and must have at least m_types.size()
    // entries.
    for (size_t i = 0; i < m_types.size(); ++i)
        m_types[i] = new QCheckBox(QString::fromLatin1(typeTexts[i]), this);
    m_onlyNew = new QCheckBox(QStringLiteral("Nur Dateien anzeigen, die noch nicht im Projekt stehen"), this);

    m_list = new CNeuListCtrl(this);
    m_list->setObjectName(QStringLiteral("Dateiliste"));
    m_list->setColumns({qs(rh::loadString(330))});
    m_list->header()->setStretchLastSection(true);
    m_list->setTextElideMode(Qt::ElideMiddle); // paths keep their beginning and their file name
    m_list->setMinimumHeight(180);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CDlgReadAudiofiles::selectionChanged);

    m_total = new QLabel(this);
    m_marked = new QLabel(this);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);

    m_scan = new QPushButton(QStringLiteral("Einlesen"), this);
    m_scan->setDefault(true);
    m_takeOver = new QPushButton(QStringLiteral("Übernehmen"), this);
    m_close = new QPushButton(QStringLiteral("Schließen"), this);
    connect(m_scan, &QPushButton::clicked, this, &CDlgReadAudiofiles::scan);
    connect(m_takeOver, &QPushButton::clicked, this, &CDlgReadAudiofiles::takeOver);
    connect(m_close, &QPushButton::clicked, this, &CDlgReadAudiofiles::reject);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_browse);

    // The five types of old in the first row, the newer ones below them.
    auto* typeRow = new QGridLayout;
    for (size_t i = 0; i < m_types.size(); ++i)
        typeRow->addWidget(m_types[i], static_cast<int>(i / 5), static_cast<int>(i % 5));
    typeRow->setColumnStretch(5, 1);

    auto* counters = new QGridLayout;
    counters->addWidget(new QLabel(QStringLiteral("Gesamtanzahl der Dateien"), this), 0, 0);
    counters->addWidget(m_total, 0, 1);
    counters->addWidget(new QLabel(QStringLiteral("Davon markierte Dateien"), this), 1, 0);
    counters->addWidget(m_marked, 1, 1);
    counters->setColumnStretch(1, 1);
    counters->setHorizontalSpacing(16);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_scan);
    buttons->addWidget(m_takeOver);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(folderRow);
    layout->addWidget(m_recurse);
    layout->addLayout(typeRow);
    layout->addWidget(m_onlyNew);
    layout->addWidget(m_list, 1);
    layout->addLayout(counters);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    // A window does not grow by itself for a text that wraps into more lines: the title gets
    // the height it needs at the narrowest width the dialog allows.
    setMinimumWidth(kMinimumWidth);
    const QMargins margins = layout->contentsMargins();
    // With margins of 11 px on each side, for example, the title is measured at 480 − 22 = 458 px.
    m_title->setMinimumHeight(m_title->heightForWidth(kMinimumWidth - margins.left() - margins.right()));
    resize(640, 560);
}

void CDlgReadAudiofiles::loadChoice()
{
    const rh::ReadAudiofilesChoice c = rh::ReadAudiofilesChoice::load(rh::settings());
    m_folder->setText(QString::fromStdString(c.folder));
    m_recurse->setChecked(c.recurse);
    for (size_t i = 0; i < m_types.size(); ++i)
        m_types[i]->setChecked(c.types.*kTypeFlags[i]);
    m_onlyNew->setChecked(c.onlyNew);
}

rh::ReadAudiofilesChoice CDlgReadAudiofiles::choiceFromControls() const
{
    rh::ReadAudiofilesChoice c;
    c.folder = m_folder->text().toStdString();
    c.recurse = m_recurse->isChecked();
    for (size_t i = 0; i < m_types.size(); ++i)
        c.types.*kTypeFlags[i] = m_types[i]->isChecked();
    c.onlyNew = m_onlyNew->isChecked();
    return c;
}

void CDlgReadAudiofiles::chooseFolder()
{
    const QString current = m_folder->text();
    const QString chosen = QFileDialog::getExistingDirectory(this, qs(rh::loadString(323)), current,
                                                             QFileDialog::ShowDirsOnly);
    // A cancelled folder box returns an empty string, and the text stays as it was.
    if (!chosen.isEmpty() && chosen != current)
        m_folder->setText(chosen);
}

void CDlgReadAudiofiles::scan()
{
    // A second scan while a walk runs is ignored.
    if (m_thread)
        return;
    const rh::ReadAudiofilesChoice choice = choiceFromControls();
    // The choice is saved before the folder is checked, so a refused folder is remembered as well.
    choice.save(rh::settings());
    if (const auto refusal = rh::scanFolderRefusal(choice.folder)) {
        rh::MessageBoxes::show(this, rh::MessageKind::Error, *refusal);
        m_folder->setFocus();
        return;
    }

    // The old results are cleared before the thread starts; m_found is written only by the thread
    // from now on.
    m_list->clear();
    m_entries.clear();
    m_found.clear();
    m_stop = false;
    m_closeAfterScan = false;
    m_waitCursor = std::make_unique<CMyWaitCursor>();
    // A range of 0..0 makes QProgressBar show a busy indicator.
    m_progress->setRange(0, 0); // busy until the walk knows how many files there are
    showFound(0);
    selectionChanged();
    m_scan->setEnabled(false);
    m_takeOver->setEnabled(false);

    // The walk runs beside the window; it reports its count through queued calls and no
    // more often than the eye can follow.
    m_thread = QThread::create([this, choice, extensions = rh::scanExtensions(choice.types)] {
        StopFlag cancel(m_stop);
        rh::Ticker ticker(std::chrono::milliseconds(50));
        // m_found is assigned on the worker thread; the GUI thread reads it only in walkDone,
        // after the thread has finished.
        m_found = m_walker(choice.folder, choice.recurse, extensions, cancel, [this, &ticker](size_t count) {
            // At most one queued update every 50 ms; counts in between are dropped. The final
            // count comes from selectionChanged after the list is filled.
            if (ticker.due())
                QMetaObject::invokeMethod(this, [this, count] { showFound(count); }, Qt::QueuedConnection);
        });
    });
    // The thread emits finished, and the dialog lives in the GUI thread, so the connection is
    // queued and walkDone runs there.
    connect(m_thread, &QThread::finished, this, &CDlgReadAudiofiles::walkDone);
    m_thread->start();
}

void CDlgReadAudiofiles::showFound(size_t count)
{
    m_total->setText(QString::fromStdString(rh::tr(338, count)));
}

void CDlgReadAudiofiles::walkDone()
{
    // Waiting makes sure the thread has fully ended before the QThread is deleted.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_waitCursor.reset();
    m_scan->setEnabled(true);
    // For a close asked for during the walk, the results are dropped and the base reject is used,
    // which skips this dialog's stop question.
    if (m_closeAfterScan) {
        CBasisDialog::reject();
        return;
    }
    // m_found is cleared after the move so it is left in a known empty state.
    m_entries = std::move(m_found);
    m_found.clear();
    listEntries();
    emit scanFinished();
}

void CDlgReadAudiofiles::listEntries()
{
    std::vector<const CListData*> records;
    records.reserve(static_cast<size_t>(m_doc.recordCount()));
    for (int i = 0; i < m_doc.recordCount(); ++i)
        records.push_back(m_doc.recordAt(i));
    // With "only new" ticked, the rows hold only the entries that are not in the project.
    const std::vector<rh::ScanRow> rows =
        rh::compareWithProject(m_entries, rh::projectPathKeys(records, m_doc.parameters()), m_onlyNew->isChecked());

    // Keeps selectionChanged from recounting on every added row.
    m_filling = true;
    // The lower bound of 1 avoids the 0..0 busy range. The bar counts entries, and the final
    // setValue fills it even when fewer rows are listed.
    m_progress->setRange(0, std::max<int>(1, static_cast<int>(m_entries.size())));
    m_progress->setValue(0);
    QItemSelection selection; // one range per run of selected rows
    int runStart = -1;
    // For example, selection flags T T F T give the ranges 0–1 and 3–3. endRun(i − 1) closes the
    // run that ends at the row before an unselected one, and does nothing when no run is open.
    const auto endRun = [&](int end) {
        if (runStart >= 0)
            selection.append(QItemSelectionRange(m_list->model()->index(runStart, 0), m_list->model()->index(end, 0)));
        runStart = -1;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        m_list->addRow({QString::fromStdString(m_entries[rows[i].entry].path)});
        m_list->topLevelItem(static_cast<int>(i))->setData(0, kEntryRole, static_cast<qulonglong>(rows[i].entry));
        if (!rows[i].selected)
            endRun(static_cast<int>(i) - 1);
        else if (runStart < 0)
            runStart = static_cast<int>(i);
        // The bar moves every 500 rows instead of every row.
        if ((i + 1) % kProgressStep == 0)
            m_progress->setValue(static_cast<int>(i + 1));
    }
    // Closes a run that reaches the last row.
    endRun(static_cast<int>(rows.size()) - 1);
    // One select call for all runs, replacing any earlier selection.
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_progress->setValue(m_progress->maximum());
    m_filling = false;
    m_list->setFocus();
    selectionChanged();
}

void CDlgReadAudiofiles::selectionChanged()
{
    if (m_filling)
        return;
    const auto marked = m_list->selectionModel()->selectedRows().size();
    // "Übernehmen" stays disabled while a walk runs.
    m_takeOver->setEnabled(marked > 0 && !m_thread);
    // During a walk the total shows the count the walk reports, not the list's row count.
    if (!m_thread)
        showFound(static_cast<size_t>(m_list->topLevelItemCount()));
    m_marked->setText(QString::fromStdString(rh::tr(339, static_cast<int>(marked))));
}

std::vector<rh::ScanEntry> CDlgReadAudiofiles::selectedEntries() const
{
    QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // Sorted by row, so the entries go to the document in list order.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<rh::ScanEntry> chosen;
    chosen.reserve(static_cast<size_t>(rows.size()));
    for (const QModelIndex& row : rows) {
        const auto entry = static_cast<size_t>(row.data(kEntryRole).toULongLong());
        // An index beyond m_entries is skipped.
        if (entry < m_entries.size())
            chosen.push_back(m_entries[entry]);
    }
    return chosen;
}

void CDlgReadAudiofiles::takeOver()
{
    if (m_thread)
        return;
    const std::vector<rh::ScanEntry> chosen = selectedEntries();
    if (chosen.empty()) {
        rh::MessageBoxes::show(this, rh::MessageKind::Error, std::string(rh::loadString(403)));
        return;
    }
    {
        CMyWaitCursor wait;
        // The document reports its progress through the dialog's own bar.
        rh::DialogProgress progress(m_progress, this);
        m_doc.takeOverFiles(chosen, progress);
    }
    // "Projekt abgleichen" offers the folder for this project from now on.
    rh::rememberFolders(rh::settings(), m_doc.pathName(), {choiceFromControls().folder});
    if (!m_doc.unreadableFiles().empty())
        m_errors.showErrorList(std::string(rh::loadString(329)), m_doc.unreadableFiles(), false);
    // Cleared after being shown, so the next take-over starts with an empty list.
    m_doc.clearUnreadableFiles();
}

void CDlgReadAudiofiles::askStopScan(bool thenClose)
{
    // Answering No leaves the walk running.
    if (!rh::DialogProgress::askStop(this))
        return;
    if (!m_thread) { // the walk ended while the question was open
        if (thenClose)
            CBasisDialog::reject();
        return;
    }
    // The walk sees the flag through StopFlag and ends. walkDone then closes the dialog when
    // thenClose is set.
    m_stop = true;
    m_closeAfterScan = thenClose;
}

void CDlgReadAudiofiles::keyPressEvent(QKeyEvent* event)
{
    // ESC during the walk stops the walk, not the dialog.
    if (event->key() == Qt::Key_Escape && m_thread) {
        askStopScan(false);
        return;
    }
    // Other keys, and ESC when no walk runs, go to the base dialog.
    CBasisDialog::keyPressEvent(event);
}

void CDlgReadAudiofiles::reject()
{
    // Closing during a walk becomes the stop question; the close itself happens in walkDone.
    if (m_thread) {
        askStopScan(true);
        return;
    }
    CBasisDialog::reject();
}
