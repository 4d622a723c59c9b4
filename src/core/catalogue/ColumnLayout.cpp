/*
 * Keeps one SPALTENDATEN entry per column, filled from the column table's defaults and then from
 * each column's settings section. A user column is visible only while its user field is switched
 * on. When it is hidden only for that reason, a flag lets save() keep the stored visibility. After
 * each change to visibility, mapShownColumns must rebuild the list-column mapping before
 * listColumnOf, visualOrder or takeFromView are used. takeFromView should run before save() so
 * that the list's current order and widths get stored.
 */
#include "core/catalogue/ColumnLayout.h"

#include "core/base/StringTable.h"
#include "core/base/Text.h"
#include "core/catalogue/ColumnTable.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

#include <algorithm>

namespace rh {
namespace {

const IntKey& userSwitch(int field)
{
    // field must be 1 to 3, as userFieldOfColumn returns for user columns; 0 would index before
    // the array.
    static const IntKey* keys[] = {&key::kUserUser1, &key::kUserUser2, &key::kUserUser3};
    return *keys[field - 1];
}

const StrKey& userLabel(int field)
{
    static const StrKey* keys[] = {&key::kUserTextUser1, &key::kUserTextUser2, &key::kUserTextUser3};
    return *keys[field - 1];
}

} // namespace

ColumnLayout::ColumnLayout()
{
    for (int c = 0; c < kColumns; ++c) {
        const ColumnInfo* info = columnInfo(c);
        SPALTENDATEN& e = m_table[static_cast<size_t>(c)];
        e.nTextId = info->headerId;
        e.nFormat = info->align == ColumnAlign::Right ? 1 : 0;
        e.nWidth = info->width;
        e.nOrder = c;
        e.bVisible = info->visible ? 1 : 0;
    }
    // Column 0 always gets the icon width, whatever the column table holds.
    m_table[0].nWidth = kIconWidth;
    mapShownColumns();
}

std::array<int, ColumnLayout::kColumns> ColumnLayout::tableWidths()
{
    std::array<int, kColumns> widths {};
    for (int c = 0; c < kColumns; ++c)
        widths[static_cast<size_t>(c)] = c == 0 ? kIconWidth : columnInfo(c)->width;
    return widths;
}

void ColumnLayout::load(const Profile& settings)
{
    for (int c = 0; c < kColumns; ++c) {
        SPALTENDATEN& e = m_table[static_cast<size_t>(c)];
        const std::string section = columnSection(c);
        // A missing key keeps the visibility the entry already has: the default from the
        // constructor, or the result of an earlier load.
        e.bVisible = settings.getInt(section, kColVisible, e.bVisible);
        e.nOrder = settings.getInt(section, kColOrder, c);
        e.nWidth = settings.getInt(section, kColWidth, m_defaultWidths[static_cast<size_t>(c)]);
        // Reset on every load, so a switch turned on since then shows the column again.
        m_hiddenBySwitch[static_cast<size_t>(c)] = false;
        // Only a user column that is stored as visible and whose switch is 0 is hidden and
        // flagged.
        if (const int field = userFieldOfColumn(c); field != 0 && e.bVisible && settings.get(userSwitch(field)) == 0) {
            e.bVisible = 0;
            m_hiddenBySwitch[static_cast<size_t>(c)] = true;
        }
    }
    m_table[0].nWidth = kIconWidth;
    mapShownColumns();
}

void ColumnLayout::save(Profile& settings) const
{
    for (int c = 0; c < kColumns; ++c) {
        const SPALTENDATEN& e = m_table[static_cast<size_t>(c)];
        const std::string section = columnSection(c);
        // A column hidden only by its switch is written back as visible, so its stored choice
        // survives.
        settings.writeInt(section, kColVisible, m_hiddenBySwitch[static_cast<size_t>(c)] ? 1 : e.bVisible);
        settings.writeInt(section, kColOrder, e.nOrder);
        settings.writeInt(section, kColWidth, c == 0 ? kIconWidth : e.nWidth);
    }
}

void ColumnLayout::mapShownColumns()
{
    m_shown.clear();
    for (int c = 0; c < kColumns; ++c)
        if (m_table[static_cast<size_t>(c)].bVisible)
            m_shown.push_back(c);
    // Entry k holds the column id of list column k, not data about column k. With columns 0, 1 and
    // 3 shown, m_table[2].nSubItemColumn is 3. Entries past the shown count keep older values.
    for (size_t k = 0; k < m_shown.size(); ++k)
        m_table[k].nSubItemColumn = m_shown[k];
}

int ColumnLayout::listColumnOf(int column) const
{
    const auto it = std::find(m_shown.begin(), m_shown.end(), column);
    // The list column is the position in m_shown. With m_shown {0, 1, 3}, column 3 gives 2 and
    // column 2 gives -1.
    return it == m_shown.end() ? -1 : static_cast<int>(it - m_shown.begin());
}

std::vector<int> ColumnLayout::visualOrder() const
{
    std::vector<int> order;
    order.reserve(m_shown.size());
    for (int c : m_shown)
        order.push_back(m_table[static_cast<size_t>(c)].nOrder);
    return order;
}

void ColumnLayout::takeFromView(const std::vector<int>& order, const std::vector<int>& widths)
{
    // Both vectors are indexed by list column. Missing values leave the entry unchanged.
    for (size_t k = 0; k < m_shown.size(); ++k) {
        SPALTENDATEN& e = m_table[static_cast<size_t>(m_shown[k])];
        if (k < order.size())
            e.nOrder = order[k];
        if (k < widths.size())
            e.nWidth = widths[k];
    }
    m_table[0].nWidth = kIconWidth;
}

std::string ColumnLayout::headerText(int column, const Profile& settings)
{
    // A user column's header is the label from the settings, not a string-table entry.
    if (const int field = userFieldOfColumn(column); field != 0)
        return settings.get(userLabel(field));
    const ColumnInfo* info = columnInfo(column);
    return info ? std::string(loadString(info->headerId)) : std::string();
}

void ColumnLayout::resetSortDirections()
{
    for (SPALTENDATEN& e : m_table)
        e.cSortDir = 1;
}

std::vector<ColumnChoice> shownColumnChoices(const ColumnLayout& layout, const Profile& settings)
{
    std::vector<ColumnChoice> choices;
    for (int c = 0; c < ColumnLayout::kColumns; ++c) {
        if (!layout[c].bVisible)
            continue;
        // A user column whose switch is off is left out even if its entry is marked visible.
        if (const int field = userFieldOfColumn(c); field != 0 && settings.get(userSwitch(field)) == 0)
            continue;
        std::string text = ColumnLayout::headerText(c, settings);
        if (c == 0)
            text += loadString(226);
        choices.push_back({std::move(text), c});
    }
    return choices;
}

std::vector<ColumnChoice> sortColumnChoices(const ColumnLayout& layout, const Profile& settings)
{
    std::vector<ColumnChoice> choices = shownColumnChoices(layout, settings);
    // The stable sort keeps identifier order among equal header texts.
    std::stable_sort(choices.begin(), choices.end(),
                     [](const ColumnChoice& a, const ColumnChoice& b) { return compareNoCaseAZ(a.text, b.text) < 0; });
    // The no-key entry is inserted after sorting so that it stays first.
    choices.insert(choices.begin(), ColumnChoice {std::string(loadString(412)), -1});
    return choices;
}

} // namespace rh
