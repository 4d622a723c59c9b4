#pragma once
// The values a group-text box offers for one field of the marked rows, and what its text
// means for a row: "< beibehalten >" keeps the row's own value, "< entfernen >" empties it,
// any other text replaces it. This is the variant of the extended copy, which does not offer
// "< entfernen >" in the list (typing it still has its effect).
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

class ValueChooser {
public:
    void collect(std::string_view value); // an empty value is remembered as such
    void collectYear(int year);           // -1 counts as empty

    // "< beibehalten >" and the values sorted (letters A to Z without regard to case);
    // empty when nothing but empty values was collected.
    std::vector<std::string> list() const;
    // The one value when every row had it, "< beibehalten >" otherwise, empty when the list is.
    std::string initialText() const;

    // The value a row gets from the box text `box`.
    static std::string chosenText(std::string_view box, std::string_view own);
    // The year a row gets: its own, -1 for none, or the text read as a number (no digits: 0).
    static int chosenYear(std::string_view box, int own);

    bool operator==(const ValueChooser&) const = default;

private:
    std::set<std::string> m_values;
    bool m_emptySeen = false;
};

} // namespace rh
