#pragma once
// CDlgSort, "Sortieren": five key rows, each a column list (" " first, meaning no key) and
// "Aufsteigend". A blank key disables the keys after it. OK stores the keys in Sort/SortNr1 and
// Sort/SortRichtung1 and hands back the COMPAREPARAMETER; "Abbrechen" changes nothing.
#include "core/catalogue/ColumnLayout.h"
#include "core/ordering/CompareParameter.h"
#include "core/ordering/SortDialogModel.h"
#include "gui/widgets/BasisDialog.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;

class CDlgSort : public CBasisDialog {
    Q_OBJECT
public:
    static constexpr int kKeys = COMPAREPARAMETER::kMaxKeys;

    // `columns`: the entries of every column list, in list order (rh::sortColumnChoices).
    explicit CDlgSort(const std::vector<rh::ColumnChoice>& columns, QWidget* parent = nullptr);

    // After exec() == Accepted: the chosen keys (none before).
    COMPAREPARAMETER parameter() const { return m_param; }

    QComboBox* keyColumn(int key) const { return m_columns[static_cast<size_t>(key)]; }
    QCheckBox* keyAscending(int key) const { return m_ascending[static_cast<size_t>(key)]; }

public slots:
    void accept() override;

private:
    rh::SortKeyRows rowsFromControls() const;
    void showRows(const rh::SortKeyRows& rows);
    void updateEnabling();

    std::array<QComboBox*, kKeys> m_columns {};
    std::array<QCheckBox*, kKeys> m_ascending {};
    COMPAREPARAMETER m_param;
};
