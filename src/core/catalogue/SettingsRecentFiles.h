#pragma once
// The recent-file list kept in the settings file ("Recent File List", File1 … File15).
#include "core/catalogue/Profile.h"

#include <string>
#include <vector>

namespace rh {

// The stored entries in list order; empty keys are left out.
std::vector<std::string> readRecentFiles(const Profile& profile);

// Replaces the list with the first kRecentFileCount non-empty entries.
bool writeRecentFiles(Profile& profile, const std::vector<std::string>& files);

} // namespace rh
