#pragma once
// CGruppenCombobox: an editable drop-down over the values a field has in many rows, with
// "< beibehalten >" (drawn dark green) and "< entfernen >" (dark red) on top. The list is
// built anew every time it drops down; the edited text stays.
#include "core/editing/GroupTextBox.h"

#include <QComboBox>

class CGruppenCombobox : public QComboBox {
    Q_OBJECT
public:
    explicit CGruppenCombobox(QWidget* parent = nullptr);

    // Whether the list offers "< entfernen >" (on unless switched off before setBox).
    void setOfferRemove(bool offer) { m_offerRemove = offer; }
    // Takes the collected values: the edit text becomes the box's starting text.
    void setBox(const rh::GroupTextBox& box);
    std::string text() const { return currentText().toStdString(); }

    void showPopup() override;

private:
    void rebuildList();
    void updateColour();

    rh::GroupTextBox m_box;
    bool m_offerRemove = true;
};
