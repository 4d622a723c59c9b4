#pragma once
// The drop-down lists of the form and the search dialog (Genre, Tempo, Bewertung, user
// fields): their entries come from a settings section, one value per line.
#include <string>
#include <string_view>
#include <vector>

namespace rh {

class Profile;

// The empty entry first, then the section's values in the order a sorted list keeps them.
std::vector<std::string> choiceEntries(const Profile& settings, std::string_view section);

// Where the list holds `text` as a whole text, letter case ignored (umlauts too); -1 if not.
int findChoice(const std::vector<std::string>& entries, std::string_view text);

// Where a new entry goes so that the list stays sorted.
size_t choiceInsertPosition(const std::vector<std::string>& entries, std::string_view text);

} // namespace rh
