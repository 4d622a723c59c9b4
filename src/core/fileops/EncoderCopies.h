#pragma once
#include <ctime>
#include <string>
#include <string_view>

namespace rh {

// Copies older than this (by modification time) are left over from earlier sessions.
inline constexpr int kEncoderCopyMaxAgeDays = 5;

// Deletes the encoder copies of earlier sessions from a folder (not its subfolders): files
// whose name begins with `prefix` and whose extension begins with `suffix` (both compared
// without regard to case) and whose modification time is more than kEncoderCopyMaxAgeDays
// away from `now`. Returns how many were deleted.
int removeOldEncoderCopies(const std::string& folder, std::string_view prefix, std::string_view suffix,
                           std::time_t now);

} // namespace rh
