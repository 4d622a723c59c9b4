/*
 * Chooses which catalogue fields are written into the tags of the audio files in scope, with an
 * optional strip of unneeded tags and an optional picture to add or remove. The field boxes are
 * built from tagWriteFieldTable and stored at the index of each field's enum value. User fields
 * that are switched off are hidden, and loadSettings then ticks the visible boxes from the saved
 * settings. The picture group keeps a preview, the size in KByte and the dimensions in step with
 * the path field through showPicture. write() checks the choice, loads the picture once and saves
 * the settings. It then runs runTagWriteFromDialog, which builds each file's request from its
 * record.
 */
#include "gui/dialogs/audio/DlgWriteMP3Tags.h"

#include "core/app/UserFieldRows.h"
#include "core/audio/Id3Tables.h"
#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/SettingsFile.h"
#include "core/tagwrite/PictureAttachment.h"
#include "core/tagwrite/TagWriteRun.h"
#include "core/tagwrite/TagWriteSettings.h"
#include "gui/dialogs/audio/TagWriteDialogRun.h"
#include "gui/dialogs/audio/PicturePreview.h"
#include "gui/dialogs/pictures/DlgBildgroesseReduzieren.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/widgets/MyStaticTitel.h"
#include "gui/widgets/RowScopeBox.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The length is passed explicitly, so the view does not need a terminating null.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The file-dialog filter of the picture types (the MIME table) and "AlleDateien".
QString pictureFilter()
{
    // Each MIME entry's filter has the form "description|pattern|". section(…, 0, 0) keeps the
    // part before the first '|', which is the Qt filter text. Extensions without an entry are
    // skipped, and ";;" is Qt's separator between filters.
    QStringList parts;
    for (const char* ext : {".jpg", ".png", ".tif", ".gif", ".bmp"})
        if (const auto m = rh::mimeByExtension(ext)) {
            const QString filter = qs(m->filter); // "JPG Dateien (*.jpg)|*.jpg|"
            parts << filter.section(QLatin1Char('|'), 0, 0);
        }
    parts << QStringLiteral("AlleDateien (*.*)");
    return parts.join(QStringLiteral(";;"));
}

bool isPictureName(const QString& path)
{
    // The suffix is the text after the last dot, so "cover.JPEG" gives ".JPEG" and a name without
    // a dot gives just ".". ".jpeg" is accepted explicitly, in any case, next to whatever
    // mimeByExtension knows.
    const QString suffix = QStringLiteral(".") + QFileInfo(path).suffix();
    return rh::mimeByExtension(suffix.toStdString()).has_value() || suffix.compare(QStringLiteral(".jpeg"), Qt::CaseInsensitive) == 0;
}

constexpr const char* kStripText = "Bereinigen;   Es werden alle nicht mehr benötigten\n"
                                   "Tags aus den Audiodateien entfernt (dauert sehr lange)";

} // namespace

CDlgWriteMP3Tags::CDlgWriteMP3Tags(rh::FileOpsRows rows, rh::ErrorListPort& errors, QWidget* parent)
    : CBasisDialog(parent), m_rows(std::move(rows)), m_errors(errors)
{
    setObjectName(QStringLiteral("CDlgWriteMP3Tags"));
    setAcceptDrops(true);
    // The controls must exist before the counts and settings are applied. loadSettings runs after
    // the user-field boxes are hidden, so those boxes stay unticked.
    buildControls();
    m_scope->setCounts(static_cast<int>(m_rows.displayed.size()), static_cast<int>(m_rows.selected.size()));
    loadSettings();
    // With the path still empty, this first call clears the size fields and disables "Bildgröße
    // reduzieren".
    showPicture();
}

void CDlgWriteMP3Tags::buildControls()
{
    setWindowTitle(QStringLiteral("Schreiben von Audio-Metadaten (MP3-Tags)"));
    auto* title = new CMyStaticTitel(this);
    title->setText(QString::fromUtf8("Die ausgewählten Felder werden in die Audiodateien geschrieben (MP3: ID3-Tags, FLAC/Ogg/Opus: Vorbis-Kommentare, M4A: MP4-Atome).\n"
                                     "ACHTUNG: In Audiodateien, die zur Zeit abgespielt werden kann nicht geschrieben werden !!"));
    m_scope = new RowScopeBox(RowScopeBox::Wording::Alle, this);

    auto* fields = new QGroupBox(QStringLiteral("Felder"), this);
    auto* grid = new QGridLayout(fields);
    const auto users = rh::userFieldSettings(rh::settings());
    // i is the position in the grid, four boxes to a row; the fifth field goes to row 1, column 0.
    // The box array is indexed by the field's enum value, not by this position.
    int i = 0;
    for (const rh::TagWriteFieldInfo& info : rh::tagWriteFieldTable()) {
        auto* box = new QCheckBox(qs(rh::ColumnLayout::headerText(info.column, rh::settings())), fields);
        box->setObjectName(QStringLiteral("Mit_") + qs(info.cliName));
        m_fields[static_cast<size_t>(info.field)] = box;
        grid->addWidget(box, i / 4, i % 4);
        ++i;
    }
    // The three user fields have consecutive enum values starting at User1. Each one that is
    // switched off in the settings is unticked and hidden.
    for (int u = 0; u < 3; ++u) {
        QCheckBox* box = m_fields[static_cast<size_t>(rh::TagWriteField::User1) + static_cast<size_t>(u)];
        if (!users[static_cast<size_t>(u)].on) {
            box->setChecked(false);
            box->hide();
        }
    }

    m_strip = new QCheckBox(QString::fromUtf8(kStripText), this);
    m_strip->setObjectName(QStringLiteral("ctl1294"));
    // The strip box turns red while ticked.
    connect(m_strip, &QCheckBox::toggled, this, [this](bool on) {
        m_strip->setStyleSheet(on ? QStringLiteral("color: rgb(192, 0, 0);") : QString());
    });

    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_write = new QPushButton(QStringLiteral("Schreiben"), this);
    m_write->setDefault(true);
    connect(m_write, &QPushButton::clicked, this, &CDlgWriteMP3Tags::write);
    m_autoClose = new QCheckBox(QString::fromUtf8("Fenster automatisch schließen"), this);
    auto* close = new QPushButton(QString::fromUtf8("Schließen"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &CDlgWriteMP3Tags::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_autoClose);
    bottom->addWidget(m_write);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_scope);
    layout->addWidget(fields);
    layout->addWidget(m_strip);
    // The picture group creates m_picture, m_preview and the other controls that showPicture and
    // write() use.
    layout->addWidget(buildPictureGroup());
    layout->addLayout(bottom);
    setMinimumWidth(640);
    title->setMinimumHeight(title->heightForWidth(620));
}

QWidget* CDlgWriteMP3Tags::buildPictureGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Bild"), this);
    m_removePictures = new QCheckBox(QStringLiteral("Nur Bild entfernen"), group);
    connect(m_removePictures, &QCheckBox::toggled, this, &CDlgWriteMP3Tags::removePicturesToggled);
    m_picture = new QLineEdit(group);
    m_picture->setObjectName(QStringLiteral("ctl1198"));
    connect(m_picture, &QLineEdit::editingFinished, this, &CDlgWriteMP3Tags::showPicture);
    m_browse = new QPushButton(QStringLiteral("..."), group);
    m_browse->setAutoDefault(false);
    m_browse->setFixedWidth(32);
    connect(m_browse, &QPushButton::clicked, this, &CDlgWriteMP3Tags::choosePicture);
    m_description = new QLineEdit(group);
    m_description->setObjectName(QStringLiteral("ctl1201"));
    m_reduce = new QPushButton(QString::fromUtf8("Bildgröße reduzieren ..."), group);
    m_reduce->setAutoDefault(false);
    connect(m_reduce, &QPushButton::clicked, this, &CDlgWriteMP3Tags::reducePicture);
    m_preview = new PicturePreview(group);
    m_size = new QLineEdit(group);
    m_size->setReadOnly(true);
    m_size->setFixedWidth(80);
    m_dimension = new QLineEdit(group);
    m_dimension->setReadOnly(true);
    m_dimension->setFixedWidth(80);
    auto* hint = new QLabel(QString::fromUtf8("Mögliche Formate sind:  JPG, PNG, BMP, GIF, TIF\n"
                                              "Bilder können auch mit Drag and Drop hinzugefügt werden.\n"
                                              "Die Bildgröße sollte unter 100 KBytes liegen !!"),
                            group);

    auto* grid = new QGridLayout(group);
    grid->addWidget(m_removePictures, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Bilddatei"), group), 1, 0);
    grid->addWidget(m_picture, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Beschreibung"), group), 2, 0);
    grid->addWidget(m_description, 2, 1, 1, 2);
    auto* facts = new QGridLayout;
    facts->addWidget(new QLabel(QString::fromUtf8("Bildgröße (KByte)"), group), 0, 0);
    facts->addWidget(m_size, 0, 1);
    facts->addWidget(new QLabel(QStringLiteral("Bilddimension"), group), 1, 0);
    facts->addWidget(m_dimension, 1, 1);
    facts->addWidget(m_reduce, 2, 0, 1, 2);
    facts->setRowStretch(3, 1);
    grid->addLayout(facts, 3, 0, 1, 2);
    grid->addWidget(hint, 4, 0, 1, 3);
    // The preview spans all five rows of the group in the fourth column.
    grid->addWidget(m_preview, 0, 3, 5, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

void CDlgWriteMP3Tags::loadSettings()
{
    const rh::TagWriteSettings s = rh::loadTagWriteSettings(rh::settings());
    for (const rh::TagWriteFieldInfo& info : rh::tagWriteFieldTable()) {
        QCheckBox* box = m_fields[static_cast<size_t>(info.field)];
        // A hidden user-field box stays unticked even when the saved settings have its bit set.
        box->setChecked(!box->isHidden() && s.fields.test(static_cast<size_t>(info.field)));
    }
    m_strip->setChecked(s.strip);
    m_autoClose->setChecked(s.autoClose);
}

void CDlgWriteMP3Tags::setPictureFile(const QString& path)
{
    m_picture->setText(path);
    showPicture();
}

void CDlgWriteMP3Tags::showPicture()
{
    const QString path = m_picture->text();
    const QFileInfo info(path);
    // Only an existing regular file counts. An empty path or a directory is treated as no picture.
    const bool exists = !path.isEmpty() && info.isFile();
    m_reduce->setEnabled(exists && !m_removePictures->isChecked());
    QImage image;
    if (exists) {
        QImageReader reader(path);
        // Auto-transform applies the image's orientation metadata, so the preview and the
        // dimensions match the upright picture.
        reader.setAutoTransform(true);
        image = reader.read();
    }
    // The preview is always replaced, so a null image clears the previous picture.
    m_preview->setImage(image);
    if (!exists) {
        m_size->clear();
        m_dimension->clear();
        return;
    }
    m_size->setText(qs(rh::pictureKByteText(info.size())));
    QPalette palette = m_size->palette();
    // The size text turns red when isLargePicture reports the file as too large, and black
    // otherwise.
    palette.setColor(QPalette::Text, rh::isLargePicture(info.size()) ? Qt::red : Qt::black);
    m_size->setPalette(palette);
    // A file that exists but cannot be decoded shows its size with an empty dimension. A readable
    // one shows, for example, "800*600".
    m_dimension->setText(image.isNull() ? QString() : QStringLiteral("%1*%2").arg(image.width()).arg(image.height()));
}

void CDlgWriteMP3Tags::choosePicture()
{
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), m_picture->text(), pictureFilter());
    if (!chosen.isEmpty())
        setPictureFile(chosen);
}

void CDlgWriteMP3Tags::reducePicture()
{
    // The reduce dialog starts from the current path. On acceptance the field takes the dialog's
    // picturePath, which the preview then shows.
    CDlgBildgroesseReduzieren dialog(m_picture->text().toStdString(), this);
    if (dialog.exec() == QDialog::Accepted)
        setPictureFile(qs(dialog.picturePath()));
}

void CDlgWriteMP3Tags::removePicturesToggled(bool on)
{
    // Turning remove mode on clears the path and the description. Turning it off again leaves both
    // empty.
    if (on) {
        m_picture->clear();
        m_description->clear();
        showPicture();
    }
    for (QWidget* w : {static_cast<QWidget*>(m_picture), static_cast<QWidget*>(m_description), static_cast<QWidget*>(m_browse)})
        w->setEnabled(!on);
    // Remove mode clears the path, so the reduce button is enabled only after it is turned off and
    // a real file is chosen again.
    m_reduce->setEnabled(!on && QFileInfo(m_picture->text()).isFile());
}

void CDlgWriteMP3Tags::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && !m_removePictures->isChecked())
        event->acceptProposedAction();
}

void CDlgWriteMP3Tags::dropEvent(QDropEvent* event)
{
    // The first URL whose name looks like a picture is taken and the rest are ignored. If no URL
    // qualifies, the drop is not accepted.
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        if (isPictureName(path)) {
            setPictureFile(path);
            event->acceptProposedAction();
            return;
        }
    }
}

// The picture itself is not part of this; write() adds it after loading the file.
rh::TagWriteChoice CDlgWriteMP3Tags::choiceFromControls() const
{
    rh::TagWriteChoice choice;
    for (const rh::TagWriteFieldInfo& info : rh::tagWriteFieldTable())
        choice.set(info.field, m_fields[static_cast<size_t>(info.field)]->isChecked());
    choice.removePictures = m_removePictures->isChecked();
    choice.strip = m_strip->isChecked();
    return choice;
}

void CDlgWriteMP3Tags::write()
{
    rh::TagWriteChoice choice = choiceFromControls();
    // In remove mode any path is ignored. Otherwise surrounding spaces are trimmed from the path.
    const QString picture = m_removePictures->isChecked() ? QString() : m_picture->text().trimmed();
    if (!choice.anythingChosen() && picture.isEmpty()) {
        rh::MessageBoxes::show(this, rh::MessageKind::Information, std::string(rh::loadString(325)));
        return;
    }
    // The picture is read once, before any file is touched; a bad one stops the run.
    if (!picture.isEmpty()) {
        rh::PictureLoad load = rh::loadPictureFile(picture.toStdString(), m_description->text().toStdString());
        // A picture that fails to load shows its problem text and returns before the settings are
        // saved or any file is written.
        if (!load.picture) {
            rh::MessageBoxes::show(this, rh::MessageKind::Error, load.problem);
            return;
        }
        choice.picture = std::move(load.picture);
    }
    // The settings are saved before the run starts, so they persist even if the run is cancelled.
    // The picture and its description are not stored.
    m_write->setEnabled(false);
    rh::TagWriteSettings s;
    s.fields = choice.fields;
    s.strip = choice.strip;
    s.autoClose = m_autoClose->isChecked();
    rh::saveTagWriteSettings(rh::settings(), s);

    // Each record's request is built from that record's values and the shared choice, which now
    // carries the loaded picture.
    const rh::TagWriteSummary summary = rh::runTagWriteFromDialog(
        m_rows.scope(m_scope->markedRowsOnly()), *m_rows.params,
        [&](const CListData& record) { return rh::requestFromRecord(record, choice); }, m_progress, this, m_errors);
    m_write->setEnabled(true);
    m_wroteAny = m_wroteAny || summary.written > 0;
    // As in the lyrics dialog, the window closes only on a run that was not cancelled and only
    // with auto-close ticked.
    if (m_autoClose->isChecked() && !summary.cancelled)
        accept();
}
