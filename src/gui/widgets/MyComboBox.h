#pragma once
// CMyComboBox: a drop-down list whose entries come from a settings section (CB_Genre …):
// the empty entry first, the values kept sorted, no typing. Values met in records that the
// list does not hold yet enter the list and the section. A right click opens the list
// editor "Einträge verwalten" (CDlgNewEntry).
#include <QComboBox>

#include <string>

class CMyComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CMyComboBox(QWidget* parent = nullptr);

    // Binds the list to its section and fills it from there.
    void setSection(const std::string& section);
    const std::string& section() const { return m_section; }
    // Refills from the section, keeping the selected text when it is still there.
    void reload();

    // Selects the entry equal to `value` without regard to letter case; a value the list
    // does not hold is added to it and to the section first. Empty selects the empty entry.
    void showValue(const std::string& value);
    // Selects the entry equal to `value` (letter case ignored), else the empty entry; adds nothing.
    void selectValue(const std::string& value);
    std::string value() const; // the selected text; empty when none

    // The list editor: on "Übernehmen" the section is rewritten under fresh GUID keys, the
    // list refilled, the entry chosen in the editor selected and listModified() sent.
    // True when the list was rewritten. Nothing happens for a list without a section.
    bool editList();

signals:
    // The list was edited ("Einträge verwalten"): the owner takes the selected entry.
    void listModified();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::string m_section;
};
