#pragma once
// The list's column table: for each of the 29 columns its header, alignment, width, stored
// order, last sort direction and visibility, and which column each shown list column is.
// Loaded from and saved to the sections "Column_00" … "Column_28" of the settings.
#include <array>
#include <string>
#include <vector>

namespace rh {

class Profile;

struct SPALTENDATEN {
    int nTextId = 0;        // string id of the header, or 1000000 + n for user field n + 1
    int nFormat = 0;        // 0 left, 1 right
    int nWidth = 0;         // pixels
    int nOrder = 0;         // stored order value
    signed char cSortDir = 1; // direction of the last sort by this column
    int bVisible = 0;
    int nSubItemColumn = 0; // entry k: the column id shown as list column k
};

class ColumnLayout {
public:
    static constexpr int kColumns = 29;
    static constexpr int kIconWidth = 18; // column 0 keeps this width whatever is stored

    ColumnLayout(); // the defaults of the column table

    // Reads the stored layout: visibility, order and width per column, user columns shown
    // only while their user field is switched on too, and the shown columns' mapping.
    void load(const Profile& settings);
    // The widths load() gives columns without a stored width (the list fits the column
    // table's widths to its font); stored widths stay as the user left them.
    void setDefaultWidths(const std::array<int, kColumns>& widths) { m_defaultWidths = widths; }
    // The column table's widths, for the original's 8-point dialog font.
    static std::array<int, kColumns> tableWidths();
    // Writes every column back; hidden columns keep the values they were loaded with.
    void save(Profile& settings) const;

    SPALTENDATEN& operator[](int column) { return m_table.at(static_cast<size_t>(column)); }
    const SPALTENDATEN& operator[](int column) const { return m_table.at(static_cast<size_t>(column)); }
    std::array<SPALTENDATEN, kColumns>& table() { return m_table; }

    // The column ids of the list columns, in identifier order (list column k shows shown()[k]).
    const std::vector<int>& shown() const { return m_shown; }
    // List column of a column id; -1 when it is not shown.
    int listColumnOf(int column) const;
    // The visual order to hand to the list: the stored nOrder of each shown column.
    std::vector<int> visualOrder() const;
    // Takes the list's order and widths back (one value per list column) before saving.
    void takeFromView(const std::vector<int>& order, const std::vector<int>& widths);

    // The header text of a column: the string-table entry, or the user field's label.
    static std::string headerText(int column, const Profile& settings);
    // Every column's sort direction back to +1 (each new or opened project).
    void resetSortDirections();

private:
    void mapShownColumns();

    std::array<SPALTENDATEN, kColumns> m_table;
    // User columns hidden only because their user field is off keep their stored visibility.
    std::array<bool, kColumns> m_hiddenBySwitch {};
    std::vector<int> m_shown;
    std::array<int, kColumns> m_defaultWidths = tableWidths();
};

// An entry of the column choice lists of the sort and search dialogs.
struct ColumnChoice {
    std::string text;
    int column; // -1: no key
    bool operator==(const ColumnChoice&) const = default;
};

// Every shown column with its header text ("*" with " (Kennzeichen)" for the icon column),
// in identifier order.
std::vector<ColumnChoice> shownColumnChoices(const ColumnLayout& layout, const Profile& settings);

// " " (no key, -1) first, then every shown column with its header text ("*" with
// " (Kennzeichen)" for the icon column), ordered by text as a sorted combo box orders them.
std::vector<ColumnChoice> sortColumnChoices(const ColumnLayout& layout, const Profile& settings);

} // namespace rh
