/*
 * Writes one lyrics text into the audio files of the rows in scope, or removes their lyrics. The
 * text can come from a file through loadFile (leaving the field, "..." or a drop), from
 * pasteLyrics, or preloaded from the file of a single selected row. write() builds one
 * TagWriteRequest that every row shares. It hands that request to runTagWriteFromDialog together
 * with the progress bar and the error list. m_wroteAny collects across repeated runs, so it
 * reports whether any run wrote.
 */
#include "gui/dialogs/audio/DlgWriteMP3Lyrics.h"

#include "core/audio/TagQueries.h"
#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/ListData.h"
#include "core/tagwrite/LyricsFile.h"
#include "core/tagwrite/TagWriteRun.h"
#include "gui/dialogs/audio/TagWriteDialogRun.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/tools/LyricsClipboard.h"
#include "gui/widgets/BildButton.h"
#include "gui/widgets/MyStaticTitel.h"
#include "gui/widgets/RowScopeBox.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPasteImage = 247; // the lyrics picture of the record form's copy button

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The rows are moved in. The scope box counts come from the displayed and selected lists.
CDlgWriteMP3Lyrics::CDlgWriteMP3Lyrics(rh::FileOpsRows rows, rh::ErrorListPort& errors, QWidget* parent)
    : CBasisDialog(parent), m_rows(std::move(rows)), m_errors(errors)
{
    setObjectName(QStringLiteral("CDlgWriteMP3Lyrics"));
    setAcceptDrops(true);
    buildControls();
    m_scope->setCounts(static_cast<int>(m_rows.displayed.size()), static_cast<int>(m_rows.selected.size()));
    // Whether the paste button is shown is decided once, here, by whether pasteLyrics has text at
    // this moment.
    m_paste->setVisible(rh::pasteLyrics().has_value());
    // Preloading needs exactly one selected row and path parameters to resolve its file name. If
    // no lyrics are read, the text stays empty.
    if (m_rows.selected.size() == 1 && m_rows.params) {
        const std::string path = ::resolveAudioPath(*m_rows.params, m_rows.selected.front()->dateiname());
        if (const auto text = rh::readLyricsText(path))
            m_text->setPlainText(qs(*text));
    }
}

void CDlgWriteMP3Lyrics::buildControls()
{
    setWindowTitle(QStringLiteral("Schreiben / Entfernen von Liedtexten (LYRICS)"));
    auto* title = new CMyStaticTitel(this);
    title->setText(QString::fromUtf8("Der Liedtext wird in alle ausgewählten Audiodateien (MP3, FLAC, Ogg, Opus, M4A) geschrieben.\n"
                                     "ACHTUNG: In Audiodateien, die zur Zeit abgespielt werden kann nicht geschrieben werden !!"));
    m_scope = new RowScopeBox(RowScopeBox::Wording::Alle, this);

    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("ctl1364"));
    // editingFinished fires on Return or when focus leaves the field. loadFile also writes the
    // path back into the field.
    connect(m_file, &QLineEdit::editingFinished, this, [this] { loadFile(m_file->text()); });
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_browse->setAutoDefault(false);
    m_browse->setFixedWidth(32);
    connect(m_browse, &QPushButton::clicked, this, &CDlgWriteMP3Lyrics::chooseFile);
    m_paste = new CBildButton(this);
    m_paste->setImages(kPasteImage, kPasteImage);
    m_paste->setToolTip(QString::fromUtf8("Liedtext aus der Zwischenablage einfügen"));
    // The lyrics clipboard is read again on each click. When it has no text, the edit field is
    // left unchanged.
    connect(m_paste, &QPushButton::clicked, this, [this] {
        if (const auto text = rh::pasteLyrics())
            m_text->setPlainText(qs(*text));
    });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Liedtextdatei"), this));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_browse);
    fileRow->addWidget(m_paste);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("ctl1365"));
    m_text->setMinimumHeight(220);
    m_remove = new QCheckBox(QStringLiteral("Nur Liedtexte entfernen"), this);
    // Remove mode greys out the file field, the text and "..."; drops are refused in that mode as
    // well.
    connect(m_remove, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(m_file), static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_browse)})
            w->setEnabled(!on);
    });

    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    // A range of 0..1 at value 0 shows an empty bar until a run moves it.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_autoClose = new QCheckBox(QString::fromUtf8("Fenster automatisch schließen"), this);
    m_autoClose->setChecked(true);
    m_write = new QPushButton(QStringLiteral("Schreiben"), this);
    m_write->setDefault(true);
    connect(m_write, &QPushButton::clicked, this, &CDlgWriteMP3Lyrics::write);
    auto* close = new QPushButton(QString::fromUtf8("Schließen"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &CDlgWriteMP3Lyrics::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_autoClose);
    bottom->addWidget(m_write);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_scope);
    layout->addLayout(fileRow);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_remove);
    layout->addLayout(bottom);
    setMinimumWidth(560);
    // The height is measured for the wrapped text at the dialog's minimum width, so the second
    // line is not clipped.
    title->setMinimumHeight(title->heightForWidth(540));
}

void CDlgWriteMP3Lyrics::loadFile(const QString& path)
{
    m_file->setText(path);
    const rh::LyricsLoad load = rh::loadLyricsFile(path.toStdString());
    // A non-zero messageId shows that error, but the text is still replaced with whatever
    // load.text holds.
    if (load.messageId != 0)
        rh::MessageBoxes::show(this, rh::MessageKind::Error, std::string(rh::loadString(load.messageId)));
    m_text->setPlainText(qs(load.text));
}

void CDlgWriteMP3Lyrics::chooseFile()
{
    // The file chooser opens at the path currently in the field.
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), m_file->text(),
                                                        QStringLiteral("Text Dateien (*.txt);;AlleDateien (*.*)"));
    if (!chosen.isEmpty())
        loadFile(chosen);
}

void CDlgWriteMP3Lyrics::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag is accepted only when it carries URLs and remove mode is off. Otherwise the drop
    // never reaches dropEvent.
    if (event->mimeData()->hasUrls() && !m_remove->isChecked())
        event->acceptProposedAction();
}

void CDlgWriteMP3Lyrics::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL counts. A non-local first URL is ignored, and the drop is not accepted.
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        loadFile(urls.front().toLocalFile());
        event->acceptProposedAction();
    }
}

void CDlgWriteMP3Lyrics::write()
{
    // The scope is either the marked rows only or all displayed rows, as chosen in the scope box.
    const bool markedOnly = m_scope->markedRowsOnly();
    const std::vector<CListData*>& rows = m_rows.scope(markedOnly);
    rh::TagWriteRequest request;
    if (m_remove->isChecked()) {
        // The confirmation question carries the number of rows in scope. Any answer other than Yes
        // ends without writing.
        const std::string question = rh::format(rh::loadString(429), static_cast<int>(rows.size()));
        if (rh::MessageBoxes::show(this, rh::MessageKind::YesNo, question) != rh::Button::Yes)
            return;
        request.removeLyrics = true;
    } else {
        const std::string text = m_text->toPlainText().toStdString();
        // The text is not trimmed, so text made only of spaces or newlines still gets written.
        if (text.empty()) {
            rh::MessageBoxes::show(this, rh::MessageKind::Information, std::string(rh::loadString(351)));
            return;
        }
        request.lyrics = text;
    }
    m_write->setEnabled(false);
    // The lambda returns the same request for every row. The button stays disabled for the whole
    // run, so a second click cannot start another run inside it.
    const rh::TagWriteSummary summary = rh::runTagWriteFromDialog(
        rows, *m_rows.params,
        [&](const CListData&) { return request; }, m_progress, this, m_errors);
    m_write->setEnabled(true);
    m_wroteAny = m_wroteAny || summary.written > 0;
    // A cancelled run keeps the dialog open even with auto-close ticked.
    if (m_autoClose->isChecked() && !summary.cancelled)
        accept();
}
