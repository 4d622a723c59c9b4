#pragma once
// CDlgGruppenTexte, "Gruppentexte": one box per editable field with the values of the marked
// rows; OK writes every box's text into all marked rows, replacing or appending. A number
// box with no number is refused with a message before anything changes.
#include "core/catalogue/ListData.h"
#include "core/editing/GroupTexts.h"
#include "gui/widgets/BasisDialog.h"

#include <array>
#include <vector>

class CGruppenCombobox;
class QProgressBar;
class QRadioButton;

class CDlgGruppenTexte : public CBasisDialog {
    Q_OBJECT
public:
    // Collects the values of `rows` (the marked rows in row order) under `progress`.
    CDlgGruppenTexte(std::vector<CListData*> rows, rh::ProgressPort& progress, rh::MessagePort& messages,
                     QWidget* parent = nullptr);

    CGruppenCombobox* box(rh::GroupField f) const { return m_boxes[static_cast<size_t>(f)]; }
    QRadioButton* appendButton() const { return m_append; }
    // After OK: how many rows changed.
    int changedRows() const { return m_changed; }

public slots:
    void accept() override;

private:
    std::vector<CListData*> m_rows;
    rh::MessagePort& m_messages;
    std::array<CGruppenCombobox*, rh::kGroupFieldCount> m_boxes {};
    QRadioButton* m_replace = nullptr;
    QRadioButton* m_append = nullptr;
    QProgressBar* m_progress = nullptr;
    int m_changed = 0;
};
