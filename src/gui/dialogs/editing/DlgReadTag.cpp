/*
 * Reads the lines of a text file and writes them, one per row, into a chosen column of the rows in
 * scope. readFile is shared by the preview button and OK; it shows any read error itself, so both
 * callers just stop on failure. The column box holds each import column's string id as item data;
 * the id chosen earlier is restored from the settings at construction and stored again by the
 * destructor. accept may ask a yes/no question about the row and line counts before importLines
 * writes, and it keeps the count written for writtenRows.
 */
#include "gui/dialogs/editing/DlgReadTag.h"

#include "core/base/StringTable.h"
#include "core/document/RillenhofDoc.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "gui/frame/WaitCursor.h"
#include "gui/listview/MyListView.h"
#include "gui/widgets/MyStaticTitel.h"
#include "gui/widgets/RowScopeBox.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Looks up a string table entry by id and converts it for Qt.
QString text(int id)
{
    return QString::fromStdString(std::string(rh::loadString(id)));
}

} // namespace

CDlgReadTag::CDlgReadTag(rh::EditingContext context, QWidget* parent)
    : CBasisDialog(parent), m_context(std::move(context)), m_file(new QLineEdit(this)), m_column(new QComboBox(this)),
      m_preview(new QPlainTextEdit(this)), m_scope(new RowScopeBox(RowScopeBox::Wording::Alle, this))
{
    setObjectName(QStringLiteral("CDlgReadTag"));
    setWindowTitle(QStringLiteral("Tag-Datei einlesen"));
    auto* title = new CMyStaticTitel(this);
    title->setText(QStringLiteral("#456;457;458;459;460;"));

    m_file->setObjectName(QStringLiteral("Dateiname"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    connect(browse, &QPushButton::clicked, this, &CDlgReadTag::chooseFile);
    auto* show = new QPushButton(QStringLiteral("Nur Datei Einlesen und Inhalt anzeigen"), this);
    show->setObjectName(QStringLiteral("Anzeigen"));
    connect(show, &QPushButton::clicked, this, &CDlgReadTag::showContent);
    m_preview->setReadOnly(true);
    m_preview->setObjectName(QStringLiteral("Vorschau"));

    // The string id serves both as the source of the shown label and as the value saved in the
    // settings and used to find the column on OK.
    for (const rh::ImportColumnInfo& c : rh::importColumns())
        m_column->addItem(text(c.stringId), c.stringId);
    // When the stored id matches no entry, findData gives -1 and no entry is current.
    m_column->setCurrentIndex(m_column->findData(rh::settings().get(rh::key::kReadTagdateiSpalte)));
    m_scope->setCounts(m_context.doc.displayedCount(), m_context.list.selectedCount());

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Dateiname"), this));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    auto* columnRow = new QHBoxLayout;
    columnRow->addWidget(new QLabel(QStringLiteral("In welche Rillenhof-Spalte soll die Textdatei eingelesen werden ?"), this));
    columnRow->addWidget(m_column);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(ok, &QPushButton::clicked, this, &CDlgReadTag::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgReadTag::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(fileRow);
    layout->addWidget(show);
    layout->addWidget(m_preview, 1);
    layout->addLayout(columnRow);
    layout->addWidget(m_scope);
    layout->addLayout(buttons);
    resize(640, 560);
}

CDlgReadTag::~CDlgReadTag()
{
    // The destructor runs whether the dialog was accepted or cancelled, so the column choice is
    // kept either way; with no current entry a fixed 200 is stored.
    const int column = m_column->currentIndex() < 0 ? 200 : m_column->currentData().toInt();
    rh::settings().set(rh::key::kReadTagdateiSpalte, column);
}

void CDlgReadTag::chooseFile()
{
    // The dialog opens at the path already typed; cancelling returns an empty string, which leaves
    // the field unchanged.
    const QString path = QFileDialog::getOpenFileName(this, QString(), m_file->text(),
                                                      QStringLiteral("Text Dateien (*.txt);;AlleDateien (*)"));
    if (!path.isEmpty())
        m_file->setText(path);
}

std::optional<rh::TagLinesResult> CDlgReadTag::readFile()
{
    rh::TagLinesResult read = rh::readTagLines(m_file->text().toStdString());
    // On failure the message is shown here and nullopt returned, so neither caller touches the
    // preview or the rows.
    if (!read.ok) {
        m_context.messages.message(rh::MessageKind::Error, read.message);
        return std::nullopt;
    }
    return read;
}

bool CDlgReadTag::showContent()
{
    const auto read = readFile();
    if (!read)
        return false;
    QString shown;
    // Every line, the last included, ends with '\n' in the preview.
    for (const std::string& line : read->lines)
        shown += QString::fromStdString(line) + QLatin1Char('\n');
    m_preview->setPlainText(shown);
    return true;
}

void CDlgReadTag::accept()
{
    const auto read = readFile();
    if (!read)
        return;
    // The scope box decides between the displayed rows and only the marked ones.
    const std::vector<CListData*> rows = m_context.rowsInScope(m_scope->markedRowsOnly());
    // importQuestion gets the row and line counts; when it returns a question, any answer but Yes
    // leaves the dialog open with nothing written.
    if (const auto question = rh::importQuestion(rows.size(), read->lines.size());
        question && m_context.messages.message(rh::MessageKind::YesNo, *question) != rh::Button::Yes)
        return;
    // The column is looked up by the string id held as item data; without a match OK does nothing
    // and the dialog stays open.
    const rh::ImportColumnInfo* column = rh::importColumnByString(m_column->currentData().toInt());
    if (!column)
        return;
    {
        CMyWaitCursor wait;
        // The count returned by importLines stays readable through writtenRows after the dialog
        // closes.
        m_written = rh::importLines(rows, read->lines, column->field);
    }
    // The document is marked changed only when at least one row was written, while the context is
    // notified in every case.
    if (m_written > 0)
        m_context.doc.recordsChanged();
    m_context.changed();
    CBasisDialog::accept();
}
