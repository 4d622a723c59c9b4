#pragma once
// The list editor "Einträge verwalten" of a drop-down field: a copy of the list's entries
// to which entries are added and from which they are removed; "Übernehmen" writes them
// as the list's new settings section, each under a fresh GUID key.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rh {

class ChoiceListEditor {
public:
    // The entries of the owner list; the empty entry is left out.
    explicit ChoiceListEditor(const std::vector<std::string>& ownerEntries);

    const std::vector<std::string>& entries() const { return m_entries; }
    bool modified() const { return m_modified; }

    // Adds a text that is not empty and not yet in the list (letter case ignored), keeping
    // the list sorted. Returns the index of the new entry, or -1 when nothing was added.
    int add(std::string_view text);
    // Removes the entry at `index`; returns the index of the entry before it (the first one
    // when it was first), -1 when the list is now empty or the index is not an entry.
    int remove(int index);

    // The lines of the new section: a fresh GUID key per entry. Nothing when no GUID could
    // be made (the section must then stay as it is).
    std::optional<std::vector<std::pair<std::string, std::string>>> sectionLines() const;

private:
    std::vector<std::string> m_entries;
    bool m_modified = false;
};

} // namespace rh
