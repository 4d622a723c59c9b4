/*
 * Works out what an edit box for several rows at once starts with and offers, and how its text
 * changes one row's field. collect and collectNumber gather the rows' values, and finish then
 * picks the start text: a shared value, nothing, or the keep text. textResult and applyNumber
 * return or apply a change only when the field actually differs.
 */
#include "core/editing/GroupTextBox.h"

#include "core/base/StringTable.h"
#include "core/base/Text.h"

#include <algorithm>
#include <charconv>

namespace rh {
namespace {

// The number of a number box's text; nothing when it is no number that fits.
std::optional<int32_t> numberOf(std::string_view text)
{
    const std::string t = trimmed(text);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Rejected: an empty text, a leading minus sign, trailing characters, and values that overflow
    // int32_t.
    if (t.empty() || t.front() == '-' || ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string_view groupKeepText() { return loadString(408); }
std::string_view groupRemoveText() { return loadString(409); }

void GroupTextBox::collect(std::string_view value)
{
    // An empty value is only noted, so that finish can tell "all rows share one value" from "some
    // rows are empty".
    if (value.empty())
        m_emptySeen = true;
    else if (!m_values.contains(std::string(value)))
        m_values.emplace(value);
}

void GroupTextBox::collectNumber(int32_t value)
{
    // -1 stands for an empty number field, as in applyNumber's remove case.
    if (value == -1)
        m_emptySeen = true;
    else
        collect(std::to_string(value));
}

void GroupTextBox::finish(bool complete)
{
    // An incomplete collection starts with the keep text. Otherwise one shared value with no empty
    // rows starts as that value, and values that differ start with the keep text. When no row has
    // a value, the box starts empty even if empty rows were seen.
    if (!complete)
        m_start = groupKeepText();
    else if (m_values.empty())
        m_start.clear();
    else if (m_values.size() == 1 && !m_emptySeen)
        m_start = *m_values.begin();
    else
        m_start = groupKeepText();
}

std::vector<std::string> GroupTextBox::choices(bool offerRemove) const
{
    if (m_values.empty())
        return {};
    std::vector<std::string> values(m_values.begin(), m_values.end());
    // Case-insensitive order, with byte order deciding between values that differ only in case, so
    // the order is always fixed.
    std::sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) {
        const int c = compareNoCaseAZ(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    // The keep entry comes first, then the remove entry if it is offered, then the values.
    std::vector<std::string> list {std::string(groupKeepText())};
    if (offerRemove)
        list.emplace_back(groupRemoveText());
    list.insert(list.end(), values.begin(), values.end());
    return list;
}

std::optional<std::string> GroupTextBox::textResult(std::string_view field, std::string_view text, bool append)
{
    // nullopt means the field is left unchanged. Removing clears a field only when it is not
    // already empty.
    if (text == groupRemoveText())
        return field.empty() ? std::nullopt : std::optional<std::string>(std::string());
    if (text == groupKeepText() || text == field)
        return std::nullopt;
    // Appending joins the two texts with a space and trims the result. For example, "Live" plus
    // "1999" gives "Live 1999".
    std::string result = append ? trimmed(std::string(field) + " " + std::string(text)) : trimmed(text);
    if (result == field)
        return std::nullopt;
    return result;
}

bool GroupTextBox::applyNumber(int32_t& field, std::string_view text)
{
    int32_t value = field;
    // A text that is neither remove, keep, blank nor a number leaves value equal to the field, so
    // nothing is changed and false is returned.
    if (text == groupRemoveText())
        value = -1;
    else if (text == groupKeepText() || trimmed(text).empty())
        return false;
    else if (const auto number = numberOf(text))
        value = *number;
    if (value == field)
        return false;
    field = value;
    return true;
}

bool GroupTextBox::isNumberText(std::string_view text)
{
    // Accepts exactly the texts that applyNumber gives a meaning: keep, remove, blank, or a number
    // that fits.
    return text == groupKeepText() || text == groupRemoveText() || trimmed(text).empty() || numberOf(text).has_value();
}

} // namespace rh
