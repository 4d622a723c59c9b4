/*
 * Converts between the sort dialog's key rows, the stored settings texts (column ids and
 * directions as ";"-lists) and a COMPAREPARAMETER. Reading parses each position, drops columns
 * that are not offered and blanks every row after a blank one. compareParameterOf takes the rows
 * up to the first blank, and writing joins the parameter's keys back into the two texts.
 */
#include "core/ordering/SortDialogModel.h"

#include "core/base/Text.h"
#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace rh {
namespace {

// The i-th element of a ";"-separated list as a number; nothing when it is absent or no number.
std::optional<int> numberAt(std::string_view list, size_t index)
{
    size_t from = 0;
    for (size_t i = 0; i < index; ++i) {
        const size_t semi = list.find(';', from);
        if (semi == std::string_view::npos)
            return std::nullopt;
        from = semi + 1;
    }
    // Example: in "3; 5;x", index 1 reads 5 and index 2 gives nothing; from_chars takes a leading
    // number, so "12a" reads 12.
    const std::string element = trimmed(list.substr(from, list.find(';', from) - from));
    int value = 0;
    const char* first = element.data();
    const char* last = first + element.size();
    if (!element.empty() && *first == '+')
        ++first; // as the C library reads numbers
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first)
        return std::nullopt;
    return value;
}

template <typename Each>
std::string joined(const COMPAREPARAMETER& param, Each each)
{
    std::string text;
    // The key count is clamped to 0..5; for example, columns 1 and 5 give "1;5".
    for (int k = 0; k < std::clamp(param.m_nKeyCount, 0, COMPAREPARAMETER::kMaxKeys); ++k) {
        if (k > 0)
            text += ';';
        text += std::to_string(each(k));
    }
    return text;
}

} // namespace

SortKeyRows sortKeysFromTexts(std::string_view nr, std::string_view richtung, const std::vector<ColumnChoice>& offered)
{
    SortKeyRows rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::optional<int> column = numberAt(nr, i);
        const bool isOffered = column && std::any_of(offered.begin(), offered.end(),
                                                     [&](const ColumnChoice& c) { return c.column == *column; });
        // A column that is absent, unparsable or not among the offered ones becomes blank (-1).
        rows[i].column = isOffered ? *column : -1;
        const std::optional<int> direction = numberAt(richtung, i);
        // A missing direction means ascending; only an explicit 0 means descending, so -1 counts
        // as ascending.
        rows[i].ascending = !direction || *direction != 0;
    }
    applyEnablingChain(rows);
    return rows;
}

SortKeyRows readSortKeys(const Profile& settings, const std::vector<ColumnChoice>& offered)
{
    return sortKeysFromTexts(settings.get(key::kSortSortNr1), settings.get(key::kSortSortRichtung1), offered);
}

void applyEnablingChain(SortKeyRows& rows)
{
    rows[0].enabled = true;
    for (size_t i = 1; i < rows.size(); ++i) {
        // Uses row i-1 after its own blanking, so one blank clears every row below it: columns 2,
        // -1, 5 become 2, -1, -1, with the third row disabled.
        const bool afterBlank = rows[i - 1].column == -1;
        rows[i].enabled = !afterBlank;
        if (afterBlank)
            rows[i].column = -1;
    }
}

COMPAREPARAMETER compareParameterOf(const SortKeyRows& rows)
{
    COMPAREPARAMETER param;
    for (const SortKeyRow& row : rows) {
        // Stops at the first blank; addKey also refuses anything past five keys.
        if (!row.enabled || row.column == -1)
            break;
        param.addKey(row.column, row.ascending ? 1 : -1);
    }
    return param;
}

std::string sortNrText(const COMPAREPARAMETER& param)
{
    return joined(param, [&](int k) { return param.m_nKeyColumn[k]; });
}

std::string sortRichtungText(const COMPAREPARAMETER& param)
{
    // Writes 1 only for a positive sign; a zero direction is written as 0 and reads back as
    // descending.
    return joined(param, [&](int k) { return param.directionSign(k) > 0 ? 1 : 0; });
}

void writeSortKeys(Profile& settings, const COMPAREPARAMETER& param)
{
    settings.set(key::kSortSortNr1, sortNrText(param));
    settings.set(key::kSortSortRichtung1, sortRichtungText(param));
}

} // namespace rh
