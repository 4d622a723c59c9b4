/*
 * Builds and runs the copy/move tool window. The root, a folder layout and three editable value
 * boxes (artist, album, year) describe where the marked rows' files go, and a run passes them with
 * the delete, trash and test-run options to rh::copyOrMoveFiles. The value boxes are filled from
 * the marked rows through rh::CopyExChoosers. The snapshot kept in m_shown lets run() refuse when
 * the marked rows no longer fit it. During a run the controls are disabled and RunProgress
 * processes events, so the bar and log repaint while m_cancel can be set. Settings are loaded in
 * the constructor and saved both when a run starts and in the destructor.
 */
#include "gui/dialogs/fileops/DlgKopierenEx.h"

#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/fileops/CopyExChoosers.h"
#include "core/fileops/CopyExRun.h"
#include "core/fileops/ValueChooser.h"
#include "gui/frame/CancelTest.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/frame/WaitCursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Passes the explicit length, so the view need not be null-terminated.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Clears first so a refill does not duplicate entries, then sets the edit text to the chooser's
// initial text, which need not be one of the items.
void fillChooser(QComboBox* box, const rh::ValueChooser& chooser)
{
    box->clear();
    for (const std::string& entry : chooser.list())
        box->addItem(QString::fromStdString(entry));
    box->setEditText(QString::fromStdString(chooser.initialText()));
}

} // namespace

// The cancel test of a run: the windows paint, ESC and this window's close button stop the
// run, every other input waits (so no row can go away under the run).
class CDlgKopierenEx::RunProgress final : public rh::ProgressPort {
public:
    RunProgress(CDlgKopierenEx& dialog) : m_dialog(dialog) {}
    // The count is clamped at zero, so a negative count gives the empty range 0..0. The second
    // argument is ignored.
    void start(int count, int) override
    {
        m_dialog.m_progress->setRange(0, std::max(count, 0));
        m_dialog.m_progress->setValue(0);
    }
    void position(int done) override { m_dialog.m_progress->setValue(done); }
    void end() override {}
    // Called by the run between steps. The Filter is installed on the whole application for just
    // this one processEvents pass, so paints and this window's input arrive while other input goes
    // to rh::CancelTest::eventFilter. The result combines m_cancel, which reject() or closeEvent()
    // may set during the pass, with the CancelTest flag.
    bool cancelRequested() override
    {
        Filter filter(&m_dialog);
        QCoreApplication::instance()->installEventFilter(&filter);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // The filter is a stack object, so it must be removed before it goes out of scope, and
        // normal input must work again after the pass.
        QCoreApplication::instance()->removeEventFilter(&filter);
        return m_dialog.m_cancel || rh::CancelTest::requested();
    }
    // Resets both flags, so a stop left over from an earlier run does not end the next run at its
    // first check.
    void clearCancel() override
    {
        m_dialog.m_cancel = false;
        rh::CancelTest::clear();
    }

private:
    // Input to this window passes (its controls rest, so only ESC and the close button act).
    class Filter final : public rh::CancelTest {
    public:
        explicit Filter(QWidget* window) : m_window(window) {}

    protected:
        // Returning false delivers the event unfiltered. That holds for the dialog's native window
        // and for every widget whose top-level window is the dialog; since
        // setControlsEnabled(false) disabled its controls, little there can act.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == m_window->windowHandle())
                return false;
            if (const auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == m_window)
                return false;
            return rh::CancelTest::eventFilter(watched, event);
        }

    private:
        QWidget* m_window;
    };

    CDlgKopierenEx& m_dialog;
};

// The order matters. Controls must exist before loadSettings fills them, and refreshChoosers sets
// m_shown, which run() dereferences. updateOptionState derives the trash box and the run button
// text from the loaded delete state.
CDlgKopierenEx::CDlgKopierenEx(RowSource rows, MovedHandler moved, QWidget* parent)
    : CModelessMain(parent), m_rowSource(std::move(rows)), m_moved(std::move(moved))
{
    setObjectName(QStringLiteral("CDlgKopierenEx"));
    buildControls();
    loadSettings();
    refreshChoosers();
    updateOptionState();
}

// Saves on destruction, so the last edits persist even without a run.
CDlgKopierenEx::~CDlgKopierenEx()
{
    saveSettings();
}

void CDlgKopierenEx::buildControls()
{
    setWindowTitle(QStringLiteral("Kopieren / Verschieben von Audiodateien"));
    QWidget* c = content();

    m_root = new QLineEdit(c);
    m_root->setObjectName(QStringLiteral("Root"));
    m_browse = new QPushButton(QStringLiteral("..."), c);
    m_browse->setAutoDefault(false);
    m_browse->setFixedWidth(m_browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    connect(m_browse, &QPushButton::clicked, this, &CDlgKopierenEx::chooseRoot);
    m_layout = new QComboBox(c);
    m_layout->setObjectName(QStringLiteral("Zielverzeichnis"));
    // Each entry stores its numeric code as item data. layoutCode() and the settings use that
    // code, not the list position.
    for (const rh::CopyExLayoutEntry& e : rh::copyExLayouts())
        m_layout->addItem(QString::fromUtf8(e.text), static_cast<int>(e.code));
    // activated fires only on a user choice, not on setCurrentIndex in loadSettings; fillChoosers
    // applies the album default itself.
    connect(m_layout, &QComboBox::activated, this, &CDlgKopierenEx::applyAlbumDefault);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Root"), c), 0, 0);
    top->addWidget(m_root, 0, 1);
    top->addWidget(m_browse, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Zielverzeichnis"), c), 1, 0);
    top->addWidget(m_layout, 1, 1, 1, 2);
    top->setColumnStretch(1, 1);

    // box is a reference to the member pointer, so the member gets the new combo box. NoInsert
    // keeps typed text from becoming an item, and the optional checkbox is stored through extra.
    const auto chooser = [c](const QString& title, QComboBox*& box, QCheckBox** extra = nullptr) {
        auto* group = new QGroupBox(title, c);
        box = new QComboBox(group);
        box->setObjectName(title);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumContentsLength(14);
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(box);
        if (extra) {
            *extra = new QCheckBox(QStringLiteral("Vorname und Nachname vertauschen"), group);
            layout->addWidget(*extra);
        }
        layout->addStretch(1);
        return group;
    };
    auto* values = new QHBoxLayout;
    // Stretch factors 2, 2, 1 give the year box half the width of each of the other two.
    values->addWidget(chooser(QStringLiteral("Interpret"), m_artist, &m_swap), 2);
    values->addWidget(chooser(QStringLiteral("Album"), m_album), 2);
    values->addWidget(chooser(QStringLiteral("Jahr"), m_year), 1);

    m_delete = new QCheckBox(QStringLiteral("Nach dem Kopieren die Audiodaten von der Festplatte löschen (entspricht Verschieben)"), c);
    m_trash = new QCheckBox(QStringLiteral("In den Papierkorb löschen"), c);
    m_trial = new QCheckBox(QStringLiteral("Testlauf (es werden keine Dateien kopiert oder gelöscht)"), c);
    QPalette blue = m_trial->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 250));
    m_trial->setPalette(blue);
    // clicked, unlike toggled, does not fire for setChecked in loadSettings, which is why the
    // constructor calls updateOptionState once itself.
    connect(m_delete, &QCheckBox::clicked, this, &CDlgKopierenEx::updateOptionState);
    connect(m_trial, &QCheckBox::clicked, this, &CDlgKopierenEx::updateOptionState);
    auto* trashRow = new QHBoxLayout;
    trashRow->addSpacing(20);
    trashRow->addWidget(m_trash);
    trashRow->addStretch(1);

    auto* logGroup = new QGroupBox(QStringLiteral("Fortschritt"), c);
    m_log = new QPlainTextEdit(logGroup);
    m_log->setObjectName(QStringLiteral("Protokoll"));
    m_log->setReadOnly(true);
    m_log->setMaximumBlockCount(0); // no limit
    m_log->setMinimumHeight(160);
    (new QVBoxLayout(logGroup))->addWidget(m_log);

    m_progress = new QProgressBar(c);
    m_progress->setTextVisible(false);
    // An empty bar until RunProgress::start sets the real range.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);

    m_refresh = new QPushButton(QStringLiteral("Anzeige aktualisieren"), c);
    m_run = new QPushButton(qs(rh::loadString(446)), c);
    m_close = new QPushButton(qs(rh::loadString(451)), c);
    // A run may move files: Return in a box must never start it.
    for (QPushButton* button : {m_refresh, m_run, m_close})
        button->setAutoDefault(false);
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        refreshChoosers();
    });
    connect(m_run, &QPushButton::clicked, this, &CDlgKopierenEx::run);
    // The close button goes through reject(), so during a run it stops the run instead of closing.
    connect(m_close, &QPushButton::clicked, this, &CDlgKopierenEx::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_refresh);
    buttons->addStretch(1);
    buttons->addWidget(m_run);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(c);
    layout->addLayout(top);
    layout->addLayout(values);
    layout->addWidget(m_delete);
    layout->addLayout(trashRow);
    layout->addWidget(m_trial);
    layout->addWidget(logGroup, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    resize(640, 580);
}

void CDlgKopierenEx::loadSettings()
{
    const rh::Profile& s = rh::settings();
    m_root->setText(QString::fromStdString(s.get(rh::key::kKopierenExRoot)));
    const int index = m_layout->findData(s.get(rh::key::kKopierenExZielVerzIndex));
    // findData returns -1 for a missing or unknown saved code; the layout then falls back to
    // LAYOUT_ARTIST_YEAR_ALBUM.
    m_layout->setCurrentIndex(index >= 0 ? index : m_layout->findData(static_cast<int>(rh::LAYOUT_ARTIST_YEAR_ALBUM)));
    m_delete->setChecked(s.get(rh::key::kKopierenExDelete) != 0);
    m_swap->setChecked(s.get(rh::key::kKopierenExVertauschen) != 0);
}

void CDlgKopierenEx::saveSettings() const
{
    rh::Profile& s = rh::settings();
    s.set(rh::key::kKopierenExRoot, m_root->text().toStdString());
    s.set(rh::key::kKopierenExDelete, m_delete->isChecked() ? 1 : 0);
    s.set(rh::key::kKopierenExVertauschen, m_swap->isChecked() ? 1 : 0);
    s.set(rh::key::kKopierenExZielVerzIndex, layoutCode());
}

int CDlgKopierenEx::layoutCode() const
{
    // An invalid current item yields 0 from toInt(); run() checks currentIndex() separately.
    return m_layout->currentData().toInt();
}

void CDlgKopierenEx::updateOptionState()
{
    // The trash box follows the delete box on every click of delete or test run. Checking delete
    // enables and checks trash, and unchecking it disables and clears trash, so an earlier trash
    // choice is reset.
    m_trash->setEnabled(m_delete->isChecked());
    m_trash->setChecked(m_delete->isChecked());
    // Uses string 444 when deleting and 446 otherwise; in a test run the word is wrapped through
    // rh::tr(445, word).
    const std::string word(rh::loadString(m_delete->isChecked() ? 444 : 446));
    m_run->setText(QString::fromStdString(m_trial->isChecked() ? rh::tr(445, word) : word));
}

void CDlgKopierenEx::applyAlbumDefault()
{
    // Only for LAYOUT_ARTIST_ALBUM: selects an item exactly "Songs" (case-sensitive) if one
    // exists, otherwise the album box stays as it is.
    if (layoutCode() != rh::LAYOUT_ARTIST_ALBUM)
        return;
    const int songs = m_album->findText(QStringLiteral("Songs"), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (songs >= 0)
        m_album->setCurrentIndex(songs);
}

void CDlgKopierenEx::refreshChoosers()
{
    // Calls the row source anew, so the marked rows at this moment are used.
    fillChoosers(rh::CopyExChoosers::of(m_rowSource().selected));
}

void CDlgKopierenEx::fillChoosers(const rh::CopyExChoosers& choosers)
{
    // Keeps a copy, so run() can compare the rows at its start with what the boxes show.
    m_shown = std::make_unique<rh::CopyExChoosers>(choosers);
    fillChooser(m_artist, choosers.artists);
    fillChooser(m_album, choosers.albums);
    fillChooser(m_year, choosers.years);
    // Runs after the fill, because fillChooser just reset the album edit text.
    applyAlbumDefault();
}

void CDlgKopierenEx::chooseRoot()
{
    const QString current = m_root->text();
    // An empty result means the dialog was cancelled; the text is set only when it changes.
    const QString chosen = QFileDialog::getExistingDirectory(this, qs(rh::loadString(323)), current, QFileDialog::ShowDirsOnly);
    if (!chosen.isEmpty() && chosen != current)
        m_root->setText(chosen);
}

// The close button is not in the list: it stays usable as the stop button. The trash box stays
// disabled unless delete is checked.
void CDlgKopierenEx::setControlsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*> {m_delete, m_trial, m_root, m_browse, m_layout, m_artist, m_swap,
                                                       m_album, m_year, m_refresh, m_run})
        w->setEnabled(enabled);
    m_trash->setEnabled(enabled && m_delete->isChecked());
}

void CDlgKopierenEx::run()
{
    // run() is public and events are processed during a run, so a call while one is running
    // returns at once.
    if (m_running)
        return;
    // The log and bar are cleared even when the checks below then refuse the run.
    m_log->clear();
    m_progress->setValue(0);
    if (m_layout->currentIndex() < 0)
        return;
    // checkCopyExRoot returns a refusal text when the root is refused; it is shown and nothing
    // starts.
    if (const auto refused = rh::checkCopyExRoot(m_root->text().toStdString())) {
        rh::MessageBoxes::show(this, rh::MessageKind::Error, *refused);
        return;
    }
    rh::CopyExOptions options;
    options.choice = {m_root->text().toStdString(), layoutCode(), m_artist->currentText().toStdString(),
                      m_album->currentText().toStdString(), m_year->currentText().toStdString(), m_swap->isChecked()};
    options.deleteSource = m_delete->isChecked();
    options.toTrash = m_trash->isChecked();
    options.trial = m_trial->isChecked();
    // The records as they are now: the list may be re-sorted or filtered while the run goes on.
    const rh::FileOpsRows rows = m_rowSource();
    // If the marked rows no longer give the values in m_shown, the boxes are refilled from the
    // current rows and the user must start again. Values chosen for another selection are thus not
    // applied to these rows.
    if (!m_shown->fitRows(rows.selected)) {
        fillChoosers(rh::CopyExChoosers::of(rows.selected));
        rh::MessageBoxes::show(this, rh::MessageKind::Warning,
                               "Die markierten Zeilen haben sich seit dem Füllen von Interpret, Album und Jahr "
                               "geändert. Die Felder zeigen jetzt die Werte der markierten Zeilen: bitte prüfen "
                               "und noch einmal starten.");
        return;
    }

    CMyWaitCursor wait;
    RunProgress progress(*this);
    // The flags are cleared before m_running is set, so only stops made during this run count.
    progress.clearCancel();
    m_running = true;
    // During the run the close button shows string 450, and afterwards 451 again.
    m_close->setText(qs(rh::loadString(450)));
    setControlsEnabled(false);
    // Saved before the run, so its choices persist even if the run does not return.
    saveSettings();
    const rh::CopyExSummary summary =
        rh::copyOrMoveFiles(rows.selected, *rows.params, options, progress, [this](const std::string& line) {
            m_log->appendPlainText(QString::fromStdString(line));
            m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
        });
    // Restored after copyOrMoveFiles returns, which also happens after a cancel.
    m_running = false;
    m_close->setText(qs(rh::loadString(451)));
    setControlsEnabled(true);
    // The handler runs only when some records were moved and a handler was given.
    if (!summary.moved.empty() && m_moved)
        m_moved(summary.moved);
}

// During a run this only sets the flag, which the next cancelRequested() sees; the current file is
// finished first.
void CDlgKopierenEx::reject()
{
    if (m_running) {
        m_cancel = true;
        return;
    }
    close();
}

void CDlgKopierenEx::closeEvent(QCloseEvent* event)
{
    // A title-bar close during a run is ignored and turned into a stop request; the window stays
    // open.
    if (m_running) {
        m_cancel = true;
        event->ignore();
        return;
    }
    CModelessMain::closeEvent(event);
}
