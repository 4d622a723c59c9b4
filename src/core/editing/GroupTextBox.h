#pragma once
// One box of "Gruppentexte": the distinct values a field has in the marked rows, the text
// the box starts with, its choice list, and how its text is written into a record's field.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace rh {

// "< beibehalten >" (keep the field) and "< entfernen >" (empty it).
std::string_view groupKeepText();
std::string_view groupRemoveText();

class GroupTextBox {
public:
    // An empty value is noted as seen; any other value is kept once (byte for byte).
    void collect(std::string_view value);
    // A number field: -1 counts as empty, others as their decimal text.
    void collectNumber(int32_t value);
    // Sets the starting text: the only value when every row had it, "< beibehalten >" when
    // the rows differ, and empty when no row had a value. After an interrupted collection
    // (`complete` false) always "< beibehalten >": rows nobody looked at must stay as they are.
    void finish(bool complete);

    const std::string& startText() const { return m_start; }
    // "< beibehalten >", "< entfernen >" (when offered), then the values sorted with letters
    // A to Z folded; empty when no value was collected.
    std::vector<std::string> choices(bool offerRemove = true) const;

    // The new value of a text field given `text`; nothing when the field stays. Append mode
    // adds the text after a blank; either way the result is trimmed, and a field that
    // already equals the text is left alone.
    static std::optional<std::string> textResult(std::string_view field, std::string_view text, bool append);
    // Writes `text` into a number field (checked with isNumberText first); true when changed.
    // An empty text keeps the number.
    static bool applyNumber(int32_t& field, std::string_view text);
    // Whether a number box may hold `text`: a special entry, empty, or a decimal number that fits.
    static bool isNumberText(std::string_view text);

private:
    std::unordered_set<std::string> m_values;
    bool m_emptySeen = false;
    std::string m_start;
};

} // namespace rh
