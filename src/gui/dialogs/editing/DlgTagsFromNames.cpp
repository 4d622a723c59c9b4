/*
 * Splits the file paths of the rows in scope by a pattern into tag fields, shows the result as a
 * table and applies it on OK. showPreview parses the pattern and rebuilds m_rows and the table
 * whenever the pattern text or the scope changes, so accept writes exactly the rows last shown. A
 * pattern that does not parse clears m_rows and the table and puts the parser's message in the
 * status line; OK then does nothing. Rows whose path does not fit the pattern are shown in red,
 * counted in the status line and left unchanged.
 */
#include "gui/dialogs/editing/DlgTagsFromNames.h"

#include "core/document/RillenhofDoc.h"
#include "gui/listview/MyListView.h"
#include "gui/widgets/RowScopeBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Short helper converting a std::string to QString.
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

CDlgTagsFromNames::CDlgTagsFromNames(rh::EditingContext context, QWidget* parent)
    : CBasisDialog(parent), m_context(std::move(context)), m_pattern(new QComboBox(this)),
      m_preview(new QTableWidget(this)), m_status(new QLabel(this)), m_scope(new RowScopeBox(RowScopeBox::Wording::Alle, this))
{
    setObjectName(QStringLiteral("CDlgTagsFromNames"));
    setWindowTitle(QStringLiteral("Tags aus Dateinamen"));
    m_pattern->setEditable(true);
    m_pattern->setObjectName(QStringLiteral("Muster"));
    for (const char* p : {"%track% - %artist% - %title%", "%artist% - %title%", "%track% %title%",
                          "%artist%/%album%/%track% - %title%", "%artist%/%album% (%year%)/%track% %title%"})
        m_pattern->addItem(QString::fromUtf8(p));
    m_preview->setObjectName(QStringLiteral("Vorschau"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->setVisible(false);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);
    m_scope->setCounts(m_context.doc.displayedCount(), m_context.list.selectedCount());
    // When rows are selected the scope starts on the marked rows.
    if (m_context.list.selectedCount() > 0)
        m_scope->markedRowsButton()->setChecked(true);

    // The connections come after the presets were added, so filling the box does not trigger
    // previews; editTextChanged then updates the preview on every keystroke and on choosing a
    // preset.
    connect(m_pattern, &QComboBox::editTextChanged, this, &CDlgTagsFromNames::showPreview);
    // A change of scope reaches showPreview through the toggled signal of the all-rows button.
    connect(m_scope->allRowsButton(), &QRadioButton::toggled, this, &CDlgTagsFromNames::showPreview);

    auto* patternRow = new QHBoxLayout;
    patternRow->addWidget(new QLabel(QStringLiteral("Muster"), this));
    patternRow->addWidget(m_pattern, 1);
    auto* hint = new QLabel(QStringLiteral("Platzhalter: %title% %artist% %album% %year% %track% %genre% %comment% "
                                           "%search%; Ordnerebenen mit „/“ (z. B. %artist%/%album%/%track% %title%)"),
                            this);
    hint->setWordWrap(true);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(ok, &QPushButton::clicked, this, &CDlgTagsFromNames::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgTagsFromNames::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(patternRow);
    layout->addWidget(hint);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_status);
    layout->addWidget(m_scope);
    layout->addLayout(buttons);
    resize(900, 560);
    // The preview is built once for the first preset and the initial scope.
    showPreview();
}

void CDlgTagsFromNames::showPreview()
{
    // m_rows is emptied first so that a pattern that fails to parse leaves nothing for accept to
    // apply.
    m_rows.clear();
    m_preview->clear();
    std::string problem;
    const auto pattern = rh::NameTagPattern::parse(m_pattern->currentText().toStdString(), &problem);
    if (!pattern) {
        // QTableWidget::clear removes the items and headers but keeps the row and column counts,
        // so both are set to 0 here.
        m_preview->setRowCount(0);
        m_preview->setColumnCount(0);
        m_status->setText(qs(problem));
        return;
    }
    m_rows = rh::previewNameTags(m_context.rowsInScope(m_scope->markedRowsOnly()), m_context.doc.parameters(), *pattern);
    const auto fields = rh::nameTagFields();
    // Column 0 shows the file; field c of nameTagFields goes to column c + 1.
    QStringList headers {QStringLiteral("Datei")};
    for (const rh::NameTagFieldInfo& f : fields)
        headers << QString::fromUtf8(f.label);
    m_preview->setColumnCount(headers.size());
    m_preview->setHorizontalHeaderLabels(headers);
    m_preview->setRowCount(static_cast<int>(m_rows.size()));
    int unfit = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const rh::NameTagRow& row = m_rows[i];
        const int r = static_cast<int>(i);
        auto* file = new QTableWidgetItem(qs(row.path));
        // A row without values did not fit the pattern; it is counted, marked in red with a
        // prefix, and still gets its field cells from nameTagCell.
        if (!row.values) {
            ++unfit;
            file->setText(QStringLiteral("passt nicht: ") + qs(row.path));
            file->setForeground(Qt::red);
        }
        m_preview->setItem(r, 0, file);
        for (size_t c = 0; c < fields.size(); ++c)
            m_preview->setItem(r, static_cast<int>(c) + 1, new QTableWidgetItem(qs(rh::nameTagCell(row, fields[c].field))));
    }
    m_preview->resizeColumnsToContents();
    // The status names all rows when every row fits, or e.g. "3 von 10 ..." when 3 of 10 rows do
    // not.
    m_status->setText(unfit == 0 ? QStringLiteral("Alle %1 Zeilen passen zum Muster.").arg(m_rows.size())
                                 : QStringLiteral("%1 von %2 Zeilen passen nicht zum Muster; sie bleiben unverändert.")
                                       .arg(unfit)
                                       .arg(m_rows.size()));
}

void CDlgTagsFromNames::accept()
{
    // With no preview rows, from an unparsed pattern or an empty scope, OK leaves the dialog open.
    if (m_rows.empty())
        return;
    // The document is marked changed only when applyNameTags reports that rows were changed, while
    // the context is notified in every case.
    if (rh::applyNameTags(m_rows) > 0)
        m_context.doc.recordsChanged();
    m_context.changed();
    CBasisDialog::accept();
}
