/*
 * Builds the tag-to-filename dialog: an editable pattern box with the stored patterns, buttons
 * that insert placeholders at the caret, and a preview of the names that up to three records of
 * the chosen scope would get. The preview records are collected again on each click of a scope
 * button, and the preview text is recomputed on every edit of the pattern. Adding and removing
 * patterns update the box, m_patterns and the settings together, so item i of the box matches
 * m_patterns[i]. OK passes the scope's rows and the pattern to rh::renameFromTags and closes only
 * if that run was not cancelled.
 */
#include "gui/dialogs/fileops/DlgTagToDateiname.h"

#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/fileops/FileNameRules.h"
#include "core/fileops/NamePatterns.h"
#include "gui/dialogs/audio/DialogProgress.h"
#include "gui/frame/WaitCursor.h"
#include "gui/widgets/MyStaticTitel.h"
#include "gui/widgets/RowScopeBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct PlaceholderButton {
    const char* text;
    const char* placeholder;
};
// Each pair is a button text, with & marking its mnemonic key, and the placeholder it inserts.
// Four go in a row, so the eight entries make two rows.
constexpr PlaceholderButton kPlaceholders[] = {
    {"&Album", "%album%"},     {"&Interpret", "%artist%"}, {"&Titel", "%title%"},     {"&Genre", "%genre%"},
    {"&Jahr", "%year%"},       {"T&rack", "%track%"},      {"&Kommentar", "%comment%"}, {"&Suchbegriff", "%search%"},
};
constexpr int kPreviewRows = 3;

} // namespace

CDlgTagToDateiname::CDlgTagToDateiname(rh::FileOpsRows rows, rh::ErrorListPort& errors, QWidget* parent)
    : CBasisDialog(parent), m_rows(std::move(rows)), m_errors(errors)
{
    setObjectName(QStringLiteral("CDlgTagToDateiname"));
    buildControls();
    // The scope box gets the counts of displayed and selected rows.
    m_scope->setCounts(static_cast<int>(m_rows.displayed.size()), static_cast<int>(m_rows.selected.size()));
    m_patterns = rh::storedNamePatterns(rh::settings());
    for (const std::string& p : m_patterns)
        m_pattern->addItem(QString::fromStdString(p));
    // The first stored pattern becomes current; with none stored no item is current.
    m_pattern->setCurrentIndex(m_patterns.empty() ? -1 : 0);
    collectPreviewRecords();
    showPreview(m_pattern->currentText());

    connect(m_pattern, &QComboBox::editTextChanged, this, &CDlgTagToDateiname::showPreview);
    connect(m_pattern, &QComboBox::activated, this, [this](int index) { showPreview(m_pattern->itemText(index)); });
    // A scope change takes preview records from the other list, so they are collected again.
    for (QRadioButton* radio : {m_scope->allRowsButton(), m_scope->markedRowsButton()})
        connect(radio, &QRadioButton::clicked, this, [this] {
            collectPreviewRecords();
            showPreview(m_pattern->currentText());
        });
}

void CDlgTagToDateiname::buildControls()
{
    setWindowTitle(QStringLiteral("Tag - Dateiname"));
    auto* title = new CMyStaticTitel(this);
    title->setText(QStringLiteral("Aus ausgewählten Tags neue Dateinamen bilden.\nACHTUNG: Es werden auch die Audiodateien umbenannt."));

    m_scope = new RowScopeBox(RowScopeBox::Wording::Alle, this);

    m_pattern = new QComboBox(this);
    m_pattern->setObjectName(QStringLiteral("Muster"));
    m_pattern->setEditable(true);
    m_pattern->setInsertPolicy(QComboBox::NoInsert);
    m_pattern->setMinimumContentsLength(40);
    m_add = new QPushButton(QStringLiteral("Hinzufügen"), this);
    m_remove = new QPushButton(QStringLiteral("Entfernen"), this);
    connect(m_add, &QPushButton::clicked, this, &CDlgTagToDateiname::addPattern);
    connect(m_remove, &QPushButton::clicked, this, &CDlgTagToDateiname::removePattern);
    auto* patternRow = new QHBoxLayout;
    patternRow->addWidget(m_pattern, 1);
    patternRow->addWidget(m_add);
    patternRow->addWidget(m_remove);

    auto* placeholderGrid = new QGridLayout;
    int i = 0;
    for (const PlaceholderButton& b : kPlaceholders) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setAutoDefault(false);
        // The captured pointer points into the constexpr table, which lives as long as the
        // program.
        connect(button, &QPushButton::clicked, this, [this, p = b.placeholder] { insertPlaceholder(p); });
        // For example, entry 5 goes to row 1, column 1.
        placeholderGrid->addWidget(button, i / 4, i % 4);
        m_placeholders.push_back(button);
        ++i;
    }

    auto* previewGroup = new QGroupBox(QStringLiteral("Vorschau der ersten 3 Dateien"), this);
    m_preview = new QPlainTextEdit(previewGroup);
    m_preview->setReadOnly(true);
    // Room for four text lines plus 12 pixels of frame around the three preview lines.
    m_preview->setFixedHeight(m_preview->fontMetrics().lineSpacing() * 4 + 12);
    (new QVBoxLayout(previewGroup))->addWidget(m_preview);

    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgTagToDateiname::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgTagToDateiname::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_scope);
    layout->addLayout(patternRow);
    layout->addLayout(placeholderGrid);
    layout->addWidget(previewGroup);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    setMinimumWidth(520);
    // The height the title needs at 500 pixels, so both text lines fit at the minimum width of
    // 520.
    title->setMinimumHeight(title->heightForWidth(500));
}

void CDlgTagToDateiname::collectPreviewRecords()
{
    m_previewRecords.clear();
    // Takes the scope's first three records in display order; an empty scope gives an empty
    // preview.
    for (const CListData* record : m_rows.scope(m_scope->markedRowsOnly())) {
        if (m_previewRecords.size() == kPreviewRows)
            break;
        m_previewRecords.push_back(record);
    }
}

void CDlgTagToDateiname::showPreview(const QString& pattern)
{
    const std::string text = pattern.toStdString();
    QString shown;
    for (const CListData* record : m_previewRecords) {
        // Names that come out empty are skipped, so the preview may show fewer than three lines.
        const std::string name = rh::substituteNamePattern(text, *record);
        if (!name.empty())
            shown += QString::fromStdString(name) + QStringLiteral("\n");
    }
    // Drops the trailing newline, so no empty last line shows.
    while (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    m_preview->setPlainText(shown);
}

void CDlgTagToDateiname::insertPlaceholder(const char* placeholder)
{
    QLineEdit* edit = m_pattern->lineEdit();
    const int at = edit->cursorPosition(); // the caret stays where it was while a button is clicked
    QString text = edit->text();
    // For example, text "%artist% - " with the caret at 11 gets "%title%" inserted, and the caret
    // moves to 18, just behind it.
    text.insert(at, QString::fromUtf8(placeholder));
    m_pattern->setEditText(text);
    edit->setCursorPosition(at + static_cast<int>(std::strlen(placeholder)));
    m_pattern->setFocus();
    showPreview(text);
}

void CDlgTagToDateiname::addPattern()
{
    const QString text = m_pattern->currentText();
    // Given the settings and m_patterns, addNamePattern returns the position for the new item, or
    // a negative value when nothing was added; the box is then left alone.
    const int at = rh::addNamePattern(rh::settings(), m_patterns, text.toStdString());
    if (at < 0)
        return;
    m_pattern->insertItem(at, text);
    m_pattern->setCurrentIndex(at);
}

void CDlgTagToDateiname::removePattern()
{
    const int index = m_pattern->currentIndex();
    // Does nothing without a current item or when the item's text is empty.
    if (index < 0 || m_pattern->itemText(index).isEmpty())
        return;
    const std::string removed = m_pattern->itemText(index).toStdString();
    const QString shown = m_pattern->currentText();
    {
        // Signals stay blocked, so removing the item and changing the index do not fire preview
        // updates with in-between texts.
        const QSignalBlocker block(m_pattern);
        m_pattern->removeItem(index);
        m_patterns.erase(m_patterns.begin() + index);
        // The item before becomes current. After removing the first one no item is current and the
        // edit text is restored, so the pattern stays on screen and its preview still fits.
        m_pattern->setCurrentIndex(index > 0 ? index - 1 : -1);
        if (index == 0)
            m_pattern->setEditText(shown);
    }
    if (index > 0)
        showPreview(m_pattern->itemText(index - 1));
    // The settings are updated after the box and the list.
    rh::removeNamePattern(rh::settings(), removed);
}

void CDlgTagToDateiname::accept()
{
    const std::vector<CListData*>& rows = m_rows.scope(m_scope->markedRowsOnly());
    rh::DialogProgress progress(m_progress, this);
    progress.clearCancel();
    rh::RenameSummary summary;
    {
        CMyWaitCursor wait;
        // The wait cursor is shown only while renaming.
        summary = rh::renameFromTags(rows, *m_rows.params, {m_pattern->currentText().toStdString(), false}, progress);
    }
    // Once true it stays true across runs, so a cancelled run that renamed some files still
    // counts.
    m_renamedAny = m_renamedAny || summary.renamed > 0;
    // Failed files go to the error list under string 337.
    rh::showFailedFiles(m_errors, std::string(rh::loadString(337)), summary.failed);
    // After a cancel the dialog stays open.
    if (!summary.cancelled)
        CBasisDialog::accept();
}
