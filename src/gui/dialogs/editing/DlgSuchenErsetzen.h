#pragma once
// CDlgSuchenErsetzen, "Suchen und Ersetzen": a tool window beside the main window. It finds
// the next displayed row whose chosen fields hold a text and selects it, and replaces the
// text in the marked row or in all rows. Its texts and switches live in the main window, so
// they are there again when the window is opened anew.
#include "core/editing/TextReplace.h"
#include "gui/dialogs/editing/EditingContext.h"
#include "gui/frame/ModelessMain.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CDlgSuchenErsetzen : public CModelessMain {
    Q_OBJECT
public:
    CDlgSuchenErsetzen(rh::EditingContext context, rh::ReplaceOptions& options, QWidget* parent = nullptr);

    QLineEdit* searchEdit() const { return m_search; }
    QLineEdit* replaceEdit() const { return m_replace; }
    QCheckBox* fieldBox(rh::ReplaceField f) const { return m_fields[static_cast<size_t>(f)]; }
    QCheckBox* caseBox() const { return m_case; }
    QCheckBox* wholeWordsBox() const { return m_wholeWords; }
    QPushButton* replaceButton() const { return m_replaceOne; }

    void find();     // "Suchen"
    void findNext(); // "Weitersuchen"
    void replaceInMarkedRow();
    void replaceInAllRows();
    // "Ersetzen" needs a selected row.
    void updateButtons();

private:
    void findFrom(int row);
    void takeControls();
    QString question(int stringId) const;

    rh::EditingContext m_context;
    rh::ReplaceOptions& m_options;
    QLineEdit* m_search;
    QLineEdit* m_replace;
    QCheckBox* m_case;
    QCheckBox* m_wholeWords;
    std::array<QCheckBox*, rh::kReplaceFieldCount> m_fields {};
    QPushButton* m_replaceOne = nullptr;
};
