/*
 * An editable combo box whose drop-down list is refilled from the stored group box each time it
 * opens, while the typed text is kept. The text turns dark green or dark red when it equals the
 * keep or remove marker text. setBox stores the box and shows its start text, and the edit-text
 * signal recolours the text on each change.
 */
#include "gui/widgets/GruppenCombobox.h"

#include <QLineEdit>

CGruppenCombobox::CGruppenCombobox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    connect(this, &QComboBox::editTextChanged, this, &CGruppenCombobox::updateColour);
}

void CGruppenCombobox::setBox(const rh::GroupTextBox& box)
{
    m_box = box;
    rebuildList();
    setEditText(QString::fromStdString(box.startText()));
    updateColour();
}

void CGruppenCombobox::showPopup()
{
    rebuildList();
    QComboBox::showPopup();
}

void CGruppenCombobox::rebuildList()
{
    // The edited text is saved first because clear() empties it, and the blocker stops
    // editTextChanged from firing while the list is rebuilt.
    const QString edited = currentText();
    const QSignalBlocker quiet(this);
    clear();
    for (const std::string& choice : m_box.choices(m_offerRemove))
        addItem(QString::fromStdString(choice));
    // Index -1 leaves no entry selected, so the first choice does not replace the restored edit
    // text.
    setCurrentIndex(-1);
    setEditText(edited);
}

void CGruppenCombobox::updateColour()
{
    const std::string t = text();
    QColor colour = palette().color(QPalette::Text);
    if (t == rh::groupKeepText())
        colour = QColor(0, 128, 0);
    else if (t == rh::groupRemoveText())
        colour = QColor(128, 0, 0);
    QPalette p = lineEdit()->palette();
    p.setColor(QPalette::Text, colour);
    lineEdit()->setPalette(p);
}
