/*
 * A non-editable combo box filled from a settings section through rh::choiceEntries. reload keeps
 * the selection by its text, and showValue adds unknown values both to the list, at the sorted
 * insert position, and to the section. editList runs CDlgNewEntry and rewrites the section.
 * Signals are blocked while the list is refilled, so listeners see no index changes from the
 * rebuild.
 */
#include "gui/widgets/MyComboBox.h"

#include "core/catalogue/ChoiceList.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsFile.h"
#include "gui/form/DlgNewEntry.h"

#include <QContextMenuEvent>
#include <QSignalBlocker>

namespace {

QString qText(const std::string& s)
{
    return QString::fromStdString(s);
}

std::vector<std::string> itemsOf(const QComboBox& box)
{
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(box.count()));
    for (int i = 0; i < box.count(); ++i)
        items.push_back(box.itemText(i).toStdString());
    return items;
}

} // namespace

CMyComboBox::CMyComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    // This single empty item stays until a reload replaces the contents.
    addItem(QString());
}

void CMyComboBox::setSection(const std::string& section)
{
    m_section = section;
    reload();
}

void CMyComboBox::reload()
{
    const std::string selected = value();
    const QSignalBlocker quiet(this);
    clear();
    for (const std::string& entry : rh::choiceEntries(rh::settings(), m_section))
        addItem(qText(entry));
    selectValue(selected);
}

void CMyComboBox::selectValue(const std::string& value)
{
    const int index = rh::findChoice(itemsOf(*this), value);
    // A value that is not found (index below 0) falls back to index 0, the first entry.
    setCurrentIndex(index < 0 ? 0 : index);
}

void CMyComboBox::showValue(const std::string& value)
{
    const std::vector<std::string> items = itemsOf(*this);
    int index = rh::findChoice(items, value);
    if (index < 0 && !value.empty()) {
        if (!m_section.empty())
            rh::settings().addChoiceEntry(m_section, value);
        // The insert position is computed on the list before the item is added. The section is
        // updated only when the box has one, but the list gets the item either way.
        index = static_cast<int>(rh::choiceInsertPosition(items, value));
        insertItem(index, qText(value));
    }
    setCurrentIndex(index < 0 ? 0 : index);
}

std::string CMyComboBox::value() const
{
    // No selection (index -1, as after editList without a choice) reads as empty text.
    return currentIndex() < 0 ? std::string() : currentText().toStdString();
}

bool CMyComboBox::editList()
{
    if (m_section.empty())
        return false;
    const std::vector<std::string> before = itemsOf(*this);
    const std::string previous = value();
    CDlgNewEntry dlg(before, previous, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const auto lines = dlg.editor().sectionLines();
    if (!lines)
        return false; // no GUID keys to be had: the section stays as it was
    rh::settings().replaceSection(m_section, *lines);
    reload();
    const std::string chosen = dlg.selectedEntry();
    if (!chosen.empty()) {
        selectValue(chosen);
    } else {
        // Nothing chosen: the list shows no entry rather than pretending the empty one was
        // picked, so the owner keeps its value.
        const QSignalBlocker quiet(this);
        // findChoice may return -1 here, which leaves the combo box without a current item.
        setCurrentIndex(rh::findChoice(itemsOf(*this), previous));
    }
    emit listModified();
    return true;
}

void CMyComboBox::contextMenuEvent(QContextMenuEvent* event)
{
    QComboBox::contextMenuEvent(event);
    // The event is accepted after the base handler so it does not reach the parent, and the editor
    // opens on every right click.
    event->accept();
    editList();
}
