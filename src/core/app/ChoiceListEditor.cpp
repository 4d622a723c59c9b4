/*
 * Edits a copy of a choice list: empty entries are dropped on load, add places unique texts where
 * choiceInsertPosition says, and remove returns the entry to select next. sectionLines gives every
 * entry a fresh GUID key for writing the list out.
 */
#include "core/app/ChoiceListEditor.h"

#include "core/base/Guid.h"
#include "core/catalogue/ChoiceList.h"

#include <algorithm>

namespace rh {

ChoiceListEditor::ChoiceListEditor(const std::vector<std::string>& ownerEntries)
{
    for (const std::string& e : ownerEntries)
        if (!e.empty())
            m_entries.push_back(e);
}

int ChoiceListEditor::add(std::string_view text)
{
    // Empty or already listed texts are refused with -1 and leave the list unchanged.
    if (text.empty() || findChoice(m_entries, text) >= 0)
        return -1;
    const size_t at = choiceInsertPosition(m_entries, text);
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), std::string(text));
    m_modified = true;
    return static_cast<int>(at);
}

int ChoiceListEditor::remove(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size())
        return -1;
    m_entries.erase(m_entries.begin() + index);
    m_modified = true;
    if (m_entries.empty())
        return -1;
    // Next selection: the previous entry, or the first when the first was removed; removing index
    // 0 of three entries gives 0.
    return std::max(index - 1, 0);
}

std::optional<std::vector<std::pair<std::string, std::string>>> ChoiceListEditor::sectionLines() const
{
    std::vector<std::pair<std::string, std::string>> lines;
    lines.reserve(m_entries.size());
    for (const std::string& e : m_entries) {
        // A new key for each entry; if any key cannot be made, nothing is returned.
        std::string key = newGuidText();
        if (key.empty())
            return std::nullopt;
        lines.emplace_back(std::move(key), e);
    }
    return lines;
}

} // namespace rh
