/*
 * Builds and searches the entry lists of the choice boxes. choiceEntries reads a settings section,
 * drops empty values, sorts the rest with compareNoCaseAZ and puts a single empty entry on top.
 * findChoice and choiceInsertPosition expect a list in that shape.
 */
#include "core/catalogue/ChoiceList.h"

#include "core/base/Text.h"
#include "core/catalogue/Profile.h"

#include <algorithm>

namespace rh {
namespace {

bool sortsBefore(std::string_view a, std::string_view b)
{
    return compareNoCaseAZ(a, b) < 0;
}

} // namespace

std::vector<std::string> choiceEntries(const Profile& settings, std::string_view section)
{
    std::vector<std::string> values = settings.readSection(section).values;
    // Empty lines are removed here so that the empty entry inserted below is the only one.
    std::erase(values, std::string());
    // A stable sort keeps values that compare equal in the order the section lists them.
    std::stable_sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) { return sortsBefore(a, b); });
    values.insert(values.begin(), std::string());
    return values;
}

int findChoice(const std::vector<std::string>& entries, std::string_view text)
{
    // Both sides go through toUpperCodePage, so an empty text finds the top entry, index 0.
    const std::string wanted = toUpperCodePage(text);
    for (size_t i = 0; i < entries.size(); ++i)
        if (toUpperCodePage(entries[i]) == wanted)
            return static_cast<int>(i);
    return -1;
}

size_t choiceInsertPosition(const std::vector<std::string>& entries, std::string_view text)
{
    // The empty entry stays on top.
    const auto from = entries.empty() || !entries.front().empty() ? entries.begin() : entries.begin() + 1;
    // upper_bound puts a new entry after any entry that sorts equal to it. For example, "Pop" in
    // {"", "Jazz", "Rock"} goes to position 2.
    return static_cast<size_t>(std::upper_bound(from, entries.end(), text, [](std::string_view t, const std::string& e) {
                                   return sortsBefore(t, e);
                               }) - entries.begin());
}

} // namespace rh
