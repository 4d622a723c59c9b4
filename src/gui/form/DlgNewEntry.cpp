/*
 * Builds the entry-management dialog around a ChoiceListEditor that holds a copy of the owner's
 * entries. Each add or remove goes to the editor first; showEntries then rebuilds the combo box
 * from the editor's entries and selects the index the editor returned, keeping box and editor in
 * step. Übernehmen starts disabled and is enabled by the first successful change. Übernehmen ends
 * the dialog with accept, Abbrechen with reject.
 */
#include "gui/form/DlgNewEntry.h"

#include "core/catalogue/ChoiceList.h"
#include "gui/widgets/MyStaticTitel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString qText(const std::string& s)
{
    return QString::fromStdString(s);
}

QPushButton* button(const QString& text, int id, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("ctl%1").arg(id));
    // Return in the list adds the typed text; no button takes it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

CDlgNewEntry::CDlgNewEntry(const std::vector<std::string>& ownerEntries, const std::string& current, QWidget* parent)
    : CBasisDialog(parent),
      m_editor(ownerEntries),
      m_box(new QComboBox(this)),
      m_add(button(QStringLiteral("Hinzufügen"), 1213, this)),
      m_remove(button(QStringLiteral("Entfernen"), 1214, this)),
      m_apply(button(QStringLiteral("Übernehmen"), 1217, this)),
      m_cancel(button(QStringLiteral("Abbrechen"), 2, this))
{
    setObjectName(QStringLiteral("CDlgNewEntry"));
    setWindowTitle(QStringLiteral("Einträge verwalten"));

    auto* title = new CMyStaticTitel(this);
    title->setObjectName(QStringLiteral("ctl1009"));
    title->setText(QStringLiteral("Es können neue Einträge hinzugefügt oder entfernt werden.\n"
                                  "Alle Änderungen werden erst wirksam, wenn der Pushbutton \"Übernehmen\" gedrückt wurde."));

    m_box->setObjectName(QStringLiteral("ctl1212"));
    m_box->setEditable(true);
    // NoInsert keeps the combo box from adding typed text by itself on Return; entries are added
    // only through the editor in addTyped.
    m_box->setInsertPolicy(QComboBox::NoInsert);
    // A completion would turn a typed prefix into an existing entry before it is added.
    m_box->setCompleter(nullptr);
    m_box->setMinimumContentsLength(30);
    // Return in the edit field adds the typed text, the same as Hinzufügen.
    connect(m_box->lineEdit(), &QLineEdit::returnPressed, this, &CDlgNewEntry::addTyped);

    m_apply->setEnabled(false);
    connect(m_add, &QPushButton::clicked, this, &CDlgNewEntry::addTyped);
    connect(m_remove, &QPushButton::clicked, this, &CDlgNewEntry::removeSelected);
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* edit = new QHBoxLayout;
    edit->addWidget(m_box, 1);
    edit->addWidget(m_add);
    edit->addWidget(m_remove);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addSpacing(6);
    layout->addLayout(edit);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Starts on the owner's current entry. showEntries clears the edit text when the index it gets
    // is negative.
    showEntries(rh::findChoice(m_editor.entries(), current));
}

std::string CDlgNewEntry::selectedEntry() const
{
    const int i = m_box->currentIndex();
    const auto& entries = m_editor.entries();
    // A negative or out-of-range index gives an empty string.
    return i < 0 || static_cast<size_t>(i) >= entries.size() ? std::string() : entries[static_cast<size_t>(i)];
}

void CDlgNewEntry::addTyped()
{
    // A negative result from add means nothing was added; the box and Übernehmen stay as they are.
    const int at = m_editor.add(m_box->currentText().toStdString());
    if (at < 0)
        return;
    showEntries(at);
    m_apply->setEnabled(true);
}

void CDlgNewEntry::removeSelected()
{
    const int i = m_box->currentIndex();
    if (i < 0)
        return;
    // The index that remove returns becomes the new selection.
    showEntries(m_editor.remove(i));
    m_apply->setEnabled(true);
}

void CDlgNewEntry::showEntries(int select)
{
    // The box is refilled from scratch after every change, so its items match the editor's entries
    // one to one.
    m_box->clear();
    for (const std::string& e : m_editor.entries())
        m_box->addItem(qText(e));
    m_box->setCurrentIndex(select);
    // With no entry selected, the typed text is cleared explicitly.
    if (select < 0)
        m_box->setEditText(QString());
}
