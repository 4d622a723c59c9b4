/*
 * Builds the copy dialog, which copies the files of the scoped rows into a target folder, either
 * keeping their subfolders or all into one folder, optionally with a running number before each
 * name. The constructor builds the controls, sets the scope counts, loads the stored settings and
 * then enables the number fields to match the checkbox. accept checks and prepares the target,
 * saves the settings, runs copyAudioFiles with a callback that writes each reported line into the
 * on-screen log, and then passes the failed files to the error list. accept never closes the
 * dialog, so the log stays visible, and m_running blocks a second run and closing during the copy.
 */
#include "gui/dialogs/fileops/DlgKopieren.h"

#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/fileops/AudioCopy.h"
#include "gui/dialogs/audio/DialogProgress.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/frame/WaitCursor.h"
#include "gui/widgets/MyStaticTitel.h"
#include "gui/widgets/RowScopeBox.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Decodes the text as UTF-8 with its explicit length, so the view does not need to be
// null-terminated.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CDlgKopieren::CDlgKopieren(rh::FileOpsRows rows, rh::ErrorListPort& errors, QWidget* parent)
    : CBasisDialog(parent), m_rows(std::move(rows)), m_errors(errors)
{
    setObjectName(QStringLiteral("CDlgKopieren"));
    buildControls();
    m_scope->setCounts(static_cast<int>(m_rows.displayed.size()), static_cast<int>(m_rows.selected.size()));
    loadSettings();
    // Needed after loadSettings: the checkbox starts unticked and setChecked(false) changes
    // nothing, so no toggled signal fires and only this call disables the number fields.
    updateNumberFields();
}

void CDlgKopieren::buildControls()
{
    setWindowTitle(QStringLiteral("Kopieren"));
    auto* title = new CMyStaticTitel(this);
    // The title text is three string-table entries joined without separators.
    title->setText(qs(rh::loadString(433)) + qs(rh::loadString(434)) + qs(rh::loadString(438)));

    m_scope = new RowScopeBox(RowScopeBox::Wording::Alle, this);
    m_scope->setTitle(QStringLiteral("Welche Zeilen sollen kopiert werden ?"));

    auto* structure = new QGroupBox(this);
    // Both options sit in one group box, so checking one unchecks the other.
    m_keepFolders = new QRadioButton(QStringLiteral("Kopieren unter Beibehaltung der Unterverzeichnisse der Quelldateien"), structure);
    m_flat = new QRadioButton(QStringLiteral("Alle Dateien in das Zielverzeichnis kopieren"), structure);
    auto* structureLayout = new QVBoxLayout(structure);
    structureLayout->addWidget(m_keepFolders);
    structureLayout->addWidget(m_flat);

    m_numbered = new QCheckBox(QStringLiteral("Laufende Nummer vor Dateinamen setzen"), this);
    connect(m_numbered, &QCheckBox::toggled, this, &CDlgKopieren::updateNumberFields);
    m_start = new QLineEdit(this);
    m_start->setObjectName(QStringLiteral("Startnummer"));
    // The validator has no range, so an empty field or a lone minus sign can still reach accept,
    // where toInt turns it into 0.
    m_start->setValidator(new QIntValidator(m_start));
    m_digits = new QSpinBox(this);
    m_digits->setObjectName(QStringLiteral("Anzahl der Stellen"));
    m_digits->setRange(1, 8); // a typed 0 or 12 ends up at the nearest bound
    auto* numbers = new QGridLayout;
    numbers->addWidget(m_numbered, 0, 0, 1, 4);
    numbers->addWidget(new QLabel(QStringLiteral("Startnummer"), this), 1, 0);
    numbers->addWidget(m_start, 1, 1);
    numbers->addWidget(new QLabel(QStringLiteral("Anzahl der Stellen"), this), 1, 2);
    numbers->addWidget(m_digits, 1, 3);
    // The empty fifth column takes the spare width, keeping the number fields at their natural
    // size on the left.
    numbers->setColumnStretch(4, 1);

    m_target = new QLineEdit(this);
    m_target->setObjectName(QStringLiteral("Zielverzeichnis"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setAutoDefault(false);
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    connect(browse, &QPushButton::clicked, this, &CDlgKopieren::chooseTarget);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(new QLabel(QStringLiteral("Zielverzeichnis"), this));
    targetRow->addWidget(m_target, 1);
    targetRow->addWidget(browse);

    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("Protokoll"));
    m_log->setReadOnly(true);
    m_log->setMinimumHeight(120);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(m_ok, &QPushButton::clicked, this, &CDlgKopieren::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgKopieren::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_scope);
    layout->addWidget(structure);
    layout->addLayout(numbers);
    layout->addLayout(targetRow);
    layout->addWidget(m_log, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    setMinimumWidth(560);
    // The title gets the height its text needs at 540 pixels width, which fits inside the 560
    // pixel minimum width.
    title->setMinimumHeight(title->heightForWidth(540));
}

void CDlgKopieren::loadSettings()
{
    const rh::Profile& s = rh::settings();
    m_target->setText(QString::fromStdString(s.get(rh::key::kKopierenZielVerz)));
    (s.get(rh::key::kKopierenStruktur) == 1 ? m_flat : m_keepFolders)->setChecked(true);
    m_start->setText(QString::number(s.get(rh::key::kKopierenStartnummer)));
    m_digits->setValue(s.get(rh::key::kKopierenLfdNummerStellen));
    m_numbered->setChecked(false); // not stored: starts unticked every time
}

void CDlgKopieren::updateNumberFields()
{
    m_start->setEnabled(m_numbered->isChecked());
    m_digits->setEnabled(m_numbered->isChecked());
}

void CDlgKopieren::chooseTarget()
{
    const QString current = m_target->text();
    // Cancelling returns an empty string, and choosing the folder already shown leaves the text
    // untouched.
    const QString chosen = QFileDialog::getExistingDirectory(this, qs(rh::loadString(323)), current, QFileDialog::ShowDirsOnly);
    if (!chosen.isEmpty() && chosen != current)
        m_target->setText(chosen);
}

void CDlgKopieren::appendLog(const QString& line)
{
    m_log->appendPlainText(line);
    // Scrolls to the bottom after each line so the newest entry stays visible.
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

void CDlgKopieren::accept()
{
    if (m_running)
        return;
    rh::AudioCopySettings settings;
    settings.target = rh::trimmedCopyTarget(m_target->text().toStdString());
    settings.keepFolders = m_keepFolders->isChecked();
    settings.numbered = m_numbered->isChecked();
    settings.startNumber = m_start->text().toInt();
    settings.digits = m_digits->value();
    // prepareCopyTarget returns a message when the target is refused; then the error is shown,
    // nothing is saved and m_running stays false.
    if (const auto refused = rh::prepareCopyTarget(settings.target, false)) {
        rh::MessageBoxes::show(this, rh::MessageKind::Error, *refused);
        return;
    }
    // Set only after the target check passed.
    m_running = true;
    rh::Profile& s = rh::settings();
    // The settings are saved before copying, so they are kept even if the copy fails or is
    // cancelled; the numbering checkbox is not saved.
    s.set(rh::key::kKopierenZielVerz, settings.target);
    s.set(rh::key::kKopierenStruktur, settings.keepFolders ? 0 : 1);
    s.set(rh::key::kKopierenStartnummer, settings.startNumber);
    s.set(rh::key::kKopierenLfdNummerStellen, settings.digits);

    rh::AudioCopySummary summary;
    {
        CMyWaitCursor wait;
        // Each run starts with an empty log.
        m_log->clear();
        rh::DialogProgress progress(m_progress, this);
        progress.clearCancel();
        rh::AudioCopyReport report;
        // Every line the copy reports goes through appendLog, which also scrolls the log to the
        // end.
        report.log = [this](const std::string& line) { appendLog(QString::fromStdString(line)); };
        // The scope box decides between marked and displayed rows at this moment; m_rows.params is
        // dereferenced, so it must be set.
        summary = rh::copyAudioFiles(m_rows.scope(m_scope->markedRowsOnly()), *m_rows.params, settings, false, progress, report);
    }
    // The failed files are passed on after the block, once the wait cursor and progress objects
    // have been destroyed.
    rh::showFailedFiles(m_errors, std::string(rh::loadString(431)), summary.failed);
    // Cleared only after the failed files were handed over; the dialog then stays open with its
    // log for another run or for closing.
    m_running = false;
}

void CDlgKopieren::reject()
{
    // Closing is ignored while a copy runs, matching the guard in accept.
    if (!m_running)
        CBasisDialog::reject();
}
