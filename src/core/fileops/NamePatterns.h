#pragma once
// The user's stored name patterns of "Tag - Dateiname": settings section "Tag_Dateiname",
// one pattern per entry under a GUID key.
#include <string>
#include <string_view>
#include <vector>

namespace rh {

class Profile;

// The stored patterns, sorted as the pattern list shows them.
std::vector<std::string> storedNamePatterns(const Profile& settings);

// Stores `pattern` unless it is empty or already listed (letter case ignored); its index in
// the sorted `list` after adding, or -1 when nothing was added.
int addNamePattern(Profile& settings, std::vector<std::string>& list, std::string_view pattern);

// Deletes the first stored entry equal to `pattern` (letter case ignored).
void removeNamePattern(Profile& settings, std::string_view pattern);

} // namespace rh
