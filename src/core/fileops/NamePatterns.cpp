/*
 * Keeps the name patterns stored in the kTagDateiname settings section as a list ordered by
 * choiceInsertPosition, and adds patterns to or removes them from the settings.
 */
#include "core/fileops/NamePatterns.h"

#include "core/catalogue/ChoiceList.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

namespace rh {

std::vector<std::string> storedNamePatterns(const Profile& settings)
{
    std::vector<std::string> list;
    // Empty stored values are skipped; each other one goes to its insert position, so the list has
    // the order addNamePattern keeps.
    for (const std::string& value : settings.readSection(kTagDateiname).values)
        if (!value.empty())
            list.insert(list.begin() + static_cast<long>(choiceInsertPosition(list, value)), value);
    return list;
}

int addNamePattern(Profile& settings, std::vector<std::string>& list, std::string_view pattern)
{
    // -1 for an empty or already listed pattern; otherwise the index it was inserted at.
    if (pattern.empty() || findChoice(list, pattern) >= 0)
        return -1;
    const size_t at = choiceInsertPosition(list, pattern);
    list.insert(list.begin() + static_cast<long>(at), std::string(pattern));
    settings.addChoiceEntry(kTagDateiname, pattern);
    return static_cast<int>(at);
}

void removeNamePattern(Profile& settings, std::string_view pattern)
{
    const SectionLists section = settings.readSection(kTagDateiname);
    const int at = findChoice(section.values, pattern);
    // The value's index in the section gives its key. Only the settings change; a caller's list
    // keeps the entry.
    if (at >= 0)
        settings.deleteKey(kTagDateiname, section.keys[static_cast<size_t>(at)]);
}

} // namespace rh
