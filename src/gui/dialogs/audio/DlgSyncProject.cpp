/*
 * Collects what a project sync needs: a folder list typed one per line or added by browsing, nine
 * file-type boxes, and the "Probelauf" and "Fehlende Zeilen entfernen" flags. request() rebuilds a
 * SyncRequest from the controls each time it is called. accept() checks that request first and
 * closes the dialog only when there is at least one folder and every folder passes
 * scanFolderRefusal. The caller reads request(), trialRun() and removeMissing() after the dialog
 * has been accepted.
 */
#include "gui/dialogs/audio/DlgSyncProject.h"

#include "core/audio/ReadAudiofilesChoice.h"
#include "core/base/StringTable.h"
#include "gui/frame/MessageBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The length is passed explicitly, so the view does not need a terminating null and may hold
// embedded text of any length.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CDlgSyncProject::CDlgSyncProject(const std::vector<std::string>& folders, const rh::FileTypeChoice& types,
                                 QWidget* parent)
    : CBasisDialog(parent)
{
    setObjectName(QStringLiteral("CDlgSyncProject"));
    setWindowTitle(QStringLiteral("Projekt abgleichen"));
    auto* intro = new QLabel(QStringLiteral("Neue Dateien werden eingelesen, geänderte neu gelesen, verschobene Dateien "
                                            "gefunden. Zeilen ohne Datei werden markiert.\nDie eigenen Felder der "
                                            "Zeilen bleiben erhalten."),
                             this);
    intro->setWordWrap(true);

    auto* folderLabel = new QLabel(QStringLiteral("&Ordner (einer je Zeile)"), this);
    m_folders = new QPlainTextEdit(this);
    m_folders->setObjectName(QStringLiteral("Ordner"));
    m_folders->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList lines;
    for (const std::string& f : folders)
        lines << qs(f);
    m_folders->setPlainText(lines.join(QLatin1Char('\n')));
    folderLabel->setBuddy(m_folders);
    auto* browse = new QPushButton(QStringLiteral("Ordner hinzufügen ..."), this);
    connect(browse, &QPushButton::clicked, this, &CDlgSyncProject::addFolder);

    // The two arrays and the m_types boxes share one index order, WAV to AIFF. request() reads the
    // boxes back in that same order.
    const char* typeTexts[] = {"*.WAV", "*.MP3", "*.MIDI", "*.WMA", "*.M4A", "*.FLAC", "*.OGG", "*.OPUS", "*.AIFF"};
    const bool ticked[] = {types.wav, types.mp3, types.midi, types.wma, types.m4a,
                           types.flac, types.ogg, types.opus, types.aiff};
    auto* typeRow = new QGridLayout;
    for (size_t i = 0; i < m_types.size(); ++i) {
        m_types[i] = new QCheckBox(QString::fromLatin1(typeTexts[i]), this);
        m_types[i]->setChecked(ticked[i]);
        // Five boxes go in each row. For example, index 7 (OPUS) lands in row 1, column 2.
        typeRow->addWidget(m_types[i], static_cast<int>(i / 5), static_cast<int>(i % 5));
    }
    // The empty sixth column takes the spare width, so the boxes stay packed to the left.
    typeRow->setColumnStretch(5, 1);

    m_trialRun = new QCheckBox(QStringLiteral("&Probelauf (nur zählen, nichts ändern)"), this);
    m_removeMissing = new QCheckBox(QStringLiteral("&Fehlende Zeilen entfernen"), this);

    auto* buttons = new QDialogButtonBox(this);
    m_run = buttons->addButton(QStringLiteral("Abgleichen"), QDialogButtonBox::AcceptRole);
    m_run->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // This goes to the overridden accept(), so the OK role cannot close the dialog without the
    // folder checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSyncProject::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSyncProject::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(folderLabel);
    layout->addWidget(m_folders, 1);
    layout->addWidget(browse, 0, Qt::AlignLeft);
    layout->addLayout(typeRow);
    layout->addWidget(m_trialRun);
    layout->addWidget(m_removeMissing);
    layout->addWidget(buttons);
    resize(520, 360);
}

rh::SyncRequest CDlgSyncProject::request() const
{
    rh::SyncRequest r;
    // Each line is trimmed, and blank lines are dropped. For example, the text "  D:/Musik \n\n"
    // yields the single folder "D:/Musik".
    for (const QString& line : m_folders->toPlainText().split(QLatin1Char('\n'))) {
        const QString folder = line.trimmed();
        if (!folder.isEmpty())
            r.folders.push_back(folder.toStdString());
    }
    // The nine flags are given by position, in the same WAV…AIFF order as the boxes.
    r.types = {m_types[0]->isChecked(), m_types[1]->isChecked(), m_types[2]->isChecked(), m_types[3]->isChecked(),
               m_types[4]->isChecked(), m_types[5]->isChecked(), m_types[6]->isChecked(), m_types[7]->isChecked(),
               m_types[8]->isChecked()};
    return r;
}

bool CDlgSyncProject::trialRun() const { return m_trialRun->isChecked(); }

bool CDlgSyncProject::removeMissing() const { return m_removeMissing->isChecked(); }

void CDlgSyncProject::accept()
{
    const rh::SyncRequest r = request();
    // With no usable folder the dialog stays open and the cursor goes back to the folder field.
    if (r.folders.empty()) {
        rh::MessageBoxes::show(this, rh::MessageKind::Error, std::string(rh::loadString(349)));
        m_folders->setFocus();
        return;
    }
    // A folder that is not there (a drive not mounted) would make every row of it "missing".
    for (const std::string& folder : r.folders)
        if (const auto refusal = rh::scanFolderRefusal(folder)) {
            rh::MessageBoxes::show(this, rh::MessageKind::Error, *refusal);
            m_folders->setFocus();
            return;
        }
    // Only this path ends the dialog as Accepted.
    CBasisDialog::accept();
}

void CDlgSyncProject::addFolder()
{
    // An empty result means the folder chooser was cancelled.
    const QString folder = QFileDialog::getExistingDirectory(this, qs(rh::loadString(323)));
    if (folder.isEmpty())
        return;
    QString text = m_folders->toPlainText();
    // A newline is added only when one is missing, so the new folder always starts its own line.
    // For example, "A" becomes "A\nB", and "A\n" also becomes "A\nB".
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    m_folders->setPlainText(text + folder);
}
