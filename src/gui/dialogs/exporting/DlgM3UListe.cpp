/*
 * Builds the dialog that writes an M3U playlist from the marked or displayed rows. The constructor
 * sets up the scope box with its row counts, the file name loaded from the profile with a browse
 * button, a progress bar and the write and cancel buttons. accept saves the name, calls
 * writeM3uPlaylist on the chosen rows with m_rows.params, and reports either the error or the list
 * of skipped entries. m_running blocks a second write and closing while the playlist is being
 * written.
 */
#include "gui/dialogs/exporting/DlgM3UListe.h"

#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/exporting/M3uPlaylist.h"
#include "gui/dialogs/audio/DialogProgress.h"
#include "gui/dialogs/exporting/SaveFileChooser.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/frame/WaitCursor.h"
#include "gui/widgets/RowScopeBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CDlgM3UListe::CDlgM3UListe(rh::FileOpsRows rows, rh::ErrorListPort& errors, QWidget* parent)
    : CBasisDialog(parent), m_rows(std::move(rows)), m_errors(errors)
{
    setObjectName(QStringLiteral("CDlgM3UListe"));
    setWindowTitle(QStringLiteral("M3U - Liste schreiben"));

    m_scope = new RowScopeBox(RowScopeBox::Wording::Alle, this);
    m_scope->setTitle(QStringLiteral("Von welchen Zeilen soll die M3U - Liste gebildet werden ?"));
    // Counts shown in the scope box: displayed rows and selected rows.
    m_scope->setCounts(static_cast<int>(m_rows.displayed.size()), static_cast<int>(m_rows.selected.size()));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("M3U - Dateiname"));
    m_name->setText(QString::fromStdString(rh::settings().get(rh::key::kWriteM3UListeDateiname)));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setAutoDefault(false);
    // Wide enough for the "..." text plus 24 pixels of padding.
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    connect(browse, &QPushButton::clicked, this, &CDlgM3UListe::chooseName);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("M3U - Dateiname"), this));
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(browse);

    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    // Starts as an empty bar with range 0 to 1 until a write runs.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);

    m_write = new QPushButton(QStringLiteral("Schreiben"), this);
    m_write->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(m_write, &QPushButton::clicked, this, &CDlgM3UListe::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgM3UListe::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_write);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scope);
    layout->addLayout(nameRow);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    setMinimumWidth(520);
}

void CDlgM3UListe::chooseName()
{
    const QString chosen = rh::chooseSaveFile(this, m_name->text(), QStringLiteral("M3U Datei (*.m3u);;AlleDateien (*)"),
                                              QStringLiteral("m3u"));
    if (!chosen.isEmpty())
        m_name->setText(chosen);
}

void CDlgM3UListe::accept()
{
    if (m_running)
        return;
    // The name is used as typed, without trimming, and is saved to the profile before writing, so
    // it is kept even when writing fails.
    const std::string name = m_name->text().toStdString();
    rh::settings().set(rh::key::kWriteM3UListeDateiname, name);
    m_running = true;
    rh::PlaylistOutcome done;
    {
        CMyWaitCursor wait;
        rh::DialogProgress progress(m_progress, this);
        // The row vector is borrowed from m_rows and handed on as pointer and size; m_rows.params
        // is dereferenced, so it must be set.
        const std::vector<CListData*>& rows = m_rows.scope(m_scope->markedRowsOnly());
        done = rh::writeM3uPlaylist(name, {rows.data(), rows.size()}, *m_rows.params, progress);
    }
    m_running = false;
    if (!done.ok) {
        // A cancelled write shows nothing; a failed one shows done.error, and in both cases the
        // dialog stays open.
        if (!done.cancelled)
            rh::MessageBoxes::show(this, rh::MessageKind::Error, done.error);
        return; // the dialog stays open
    }
    // Skipped entries do not stop a successful write; they are listed afterwards and the dialog
    // still closes.
    if (!done.skipped.empty())
        m_errors.showErrorList(rh::kPlaylistSkippedTitle, done.skipped, true);
    CBasisDialog::accept();
}

void CDlgM3UListe::reject()
{
    // Closing is ignored while the playlist is being written.
    if (!m_running)
        CBasisDialog::reject();
}
