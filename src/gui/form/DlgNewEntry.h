#pragma once
// CDlgNewEntry, "Einträge verwalten": edits the entries of one drop-down list. Entries are
// added ("Hinzufügen") and removed ("Entfernen") in a copy; "Übernehmen" closes with OK and
// the owner writes the copy as its settings section; "Abbrechen" changes nothing.
#include "core/app/ChoiceListEditor.h"
#include "gui/widgets/BasisDialog.h"

#include <string>
#include <vector>

class QComboBox;
class QPushButton;

class CDlgNewEntry : public CBasisDialog {
    Q_OBJECT
public:
    // `ownerEntries`: the entries of the owner list; `current`: its selected entry, which the
    // dialog starts on.
    CDlgNewEntry(const std::vector<std::string>& ownerEntries, const std::string& current, QWidget* parent = nullptr);

    // The entries as edited, and the one selected in the list (empty when none).
    const rh::ChoiceListEditor& editor() const { return m_editor; }
    std::string selectedEntry() const;

    QComboBox* entryBox() const { return m_box; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void addTyped();
    void removeSelected();
    void showEntries(int select);

    rh::ChoiceListEditor m_editor;
    QComboBox* m_box;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_apply;
    QPushButton* m_cancel;
};
