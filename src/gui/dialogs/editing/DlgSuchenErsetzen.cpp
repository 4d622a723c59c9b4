/*
 * A tool window that searches and replaces a text in chosen fields of the displayed rows. The
 * edits and check boxes start from the ReplaceOptions reference, and takeControls copies them back
 * before every action, so the settings outlive the window. find and findNext both run findFrom,
 * which clears the marks and marks the first matching row from a start row on. Both replace
 * actions ask a yes/no question first and do their work with a TextReplacer built from the
 * options. The "Ersetzen" button is enabled according to the list's selection, refreshed on each
 * statusCounts signal.
 */
#include "gui/dialogs/editing/DlgSuchenErsetzen.h"

#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/document/RillenhofDoc.h"
#include "gui/frame/WaitCursor.h"
#include "gui/listview/MyListView.h"
#include "gui/widgets/MyStaticTitel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using rh::ReplaceField;

CDlgSuchenErsetzen::CDlgSuchenErsetzen(rh::EditingContext context, rh::ReplaceOptions& options, QWidget* parent)
    : CModelessMain(parent), m_context(std::move(context)), m_options(options), m_search(new QLineEdit(this)),
      m_replace(new QLineEdit(this)), m_case(new QCheckBox(QStringLiteral("Groß-/Kleinschreibung beachten"), this)),
      m_wholeWords(new QCheckBox(QStringLiteral("Nur ganze Wörter suchen"), this))
{
    setObjectName(QStringLiteral("CDlgSuchenErsetzen"));
    setWindowTitle(QStringLiteral("Suchen und Ersetzen"));
    auto* title = new CMyStaticTitel(this);
    title->setText(QStringLiteral("Es wird in den unten angekreuzten Feldern gesucht.\nDer gefundene Eintrag wird markiert."));

    m_search->setText(QString::fromStdString(m_options.search));
    m_replace->setText(QString::fromStdString(m_options.replacement));
    m_case->setChecked(m_options.matchCase);
    m_wholeWords->setChecked(m_options.wholeWords);
    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("Suchen nach"), m_search);
    texts->addRow(QStringLiteral("Ersetzen durch"), m_replace);

    // The check boxes in the order of the dialog; the work visits the fields in their own order.
    auto* fields = new QGroupBox(QStringLiteral("Felder"), this);
    auto* grid = new QGridLayout(fields);
    // This order fixes only the grid position: entry i goes to row i / 2, column i % 2, e.g.
    // Interpret (i = 4) lands in row 2, column 0. The boxes are stored by enum value, so fieldBox
    // and takeControls do not depend on it.
    const ReplaceField shown[] = {ReplaceField::Dateiname, ReplaceField::Titel,       ReplaceField::Album,
                                  ReplaceField::Albumzusatz, ReplaceField::Interpret, ReplaceField::Suchbegriff,
                                  ReplaceField::Jahr,       ReplaceField::Genre,      ReplaceField::Bewertung,
                                  ReplaceField::Kommentar};
    int i = 0;
    for (ReplaceField f : shown) {
        // The field's label and name come from replaceFields, indexed by the enum value.
        const rh::ReplaceFieldInfo& info = rh::replaceFields()[static_cast<size_t>(f)];
        auto* box = new QCheckBox(QString::fromUtf8(info.label), fields);
        box->setObjectName(QString::fromLatin1(info.cliName));
        box->setChecked(m_options.uses(f));
        m_fields[static_cast<size_t>(f)] = box;
        grid->addWidget(box, i / 2, i % 2);
        ++i;
    }

    // Builds a push button and connects its click to the given member function; the inner lambda
    // captures this and the member pointer.
    const auto button = [this](const char* text, void (CDlgSuchenErsetzen::*run)()) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        connect(b, &QPushButton::clicked, this, [this, run] { (this->*run)(); });
        return b;
    };
    auto* buttons = new QVBoxLayout;
    QPushButton* findButton = button("Suchen", &CDlgSuchenErsetzen::find);
    findButton->setDefault(true);
    buttons->addWidget(findButton);
    buttons->addWidget(button("Weitersuchen", &CDlgSuchenErsetzen::findNext));
    m_replaceOne = button("Ersetzen", &CDlgSuchenErsetzen::replaceInMarkedRow);
    buttons->addWidget(m_replaceOne);
    buttons->addWidget(button("Alle ersetzen", &CDlgSuchenErsetzen::replaceInAllRows));
    auto* close = new QPushButton(QStringLiteral("Abbrechen"), this);
    // "Abbrechen" closes the tool window; it does not undo anything already replaced.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    buttons->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addLayout(texts);
    left->addWidget(m_case);
    left->addWidget(m_wholeWords);
    left->addWidget(fields);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(buttons);
    // The widgets go into the window's content() area rather than directly on the window.
    auto* layout = new QVBoxLayout(content());
    layout->addWidget(title);
    layout->addLayout(body);

    // The list's statusCounts signal keeps the "Ersetzen" button in step with the selection.
    connect(&m_context.list, &rh::CMyListView::statusCounts, this, &CDlgSuchenErsetzen::updateButtons);
    updateButtons();
}

void CDlgSuchenErsetzen::takeControls()
{
    m_options.search = m_search->text().toStdString();
    m_options.replacement = m_replace->text().toStdString();
    m_options.matchCase = m_case->isChecked();
    m_options.wholeWords = m_wholeWords->isChecked();
    // Every field in the replaceFields table is set from its check box in m_fields.
    for (const rh::ReplaceFieldInfo& info : rh::replaceFields())
        m_options.setUsed(info.field, m_fields[static_cast<size_t>(info.field)]->isChecked());
}

void CDlgSuchenErsetzen::updateButtons()
{
    m_replaceOne->setEnabled(m_context.list.selectedCount() > 0);
}

void CDlgSuchenErsetzen::find()
{
    findFrom(0);
}

void CDlgSuchenErsetzen::findNext()
{
    // The search starts after the first selected row, or at row 0 without a selection; e.g. with
    // row 4 selected the next search begins at row 5.
    const std::vector<int> selected = m_context.list.selectedRows();
    findFrom(selected.empty() ? 0 : selected.front() + 1);
}

void CDlgSuchenErsetzen::findFrom(int row)
{
    takeControls();
    // The marks are cleared before searching, so a failed search leaves no row marked.
    m_context.list.SetRowMarks(rh::MARK_NONE);
    // The wait cursor lasts until the function returns, during the not-found message as well.
    CMyWaitCursor wait;
    // The replacer is built from the options just taken from the controls; a negative result means
    // no match from the start row on.
    const int found = rh::findMatchingRow(m_context.doc.displayedRows(), row, rh::TextReplacer(m_options));
    if (found < 0) {
        m_context.messages.message(rh::MessageKind::Information, std::string(rh::loadString(314)));
        return;
    }
    m_context.list.SetRowMarks(rh::MARK_SINGLE, found);
}

QString CDlgSuchenErsetzen::question(int stringId) const
{
    // The string table entry is formatted with the search text and the replacement as its
    // arguments.
    return QString::fromStdString(rh::format(rh::loadString(stringId), m_options.search, m_options.replacement));
}

void CDlgSuchenErsetzen::replaceInMarkedRow()
{
    takeControls();
    // The question comes before any change; any answer but Yes leaves everything as it is.
    if (m_context.messages.message(rh::MessageKind::YesNo, question(315).toStdString()) != rh::Button::Yes)
        return;
    const std::vector<int> selected = m_context.list.selectedRows();
    // Only the first selected row is treated.
    CListData* record = selected.empty() ? nullptr : m_context.doc.displayedAt(selected.front());
    // Without a selected row, or when replaceIn reports that nothing was replaced, a message is
    // shown and no change is recorded.
    if (!record || !rh::TextReplacer(m_options).replaceIn(*record)) {
        m_context.messages.message(rh::MessageKind::Information, std::string(rh::loadString(316)));
        return;
    }
    // The record's list date is updated, then the document and context are told about the change.
    record->touchListDate();
    m_context.doc.recordsChanged();
    m_context.changed();
}

void CDlgSuchenErsetzen::replaceInAllRows()
{
    takeControls();
    if (m_context.messages.message(rh::MessageKind::YesNo, question(317).toStdString()) != rh::Button::Yes)
        return;
    int changed = 0;
    {
        CMyWaitCursor wait;
        changed = rh::replaceInRows(m_context.doc.displayedRows(), rh::TextReplacer(m_options));
    }
    // The document and context are notified only when some row changed, but the count is reported
    // in every case, zero included.
    if (changed > 0) {
        m_context.doc.recordsChanged();
        m_context.changed();
    }
    m_context.messages.message(rh::MessageKind::Information, rh::format(rh::loadString(318), changed));
}
