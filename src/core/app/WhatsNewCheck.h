#pragma once
// Whether the "Was ist neu ?" window opens at start: a newer program than last time always
// shows it; otherwise the user's box "Dieses Fenster beim nächsten Programmstart nicht
// anzeigen" (HtmlView1/Anzeige, 1 = do not show) decides.
#include <string_view>

namespace rh {

class Profile;

// Compares two "%d,%d,%d,%d" version texts part by part from the first; a missing or
// unreadable part counts as 0. Negative when a < b, 0 when equal, positive when a > b.
int compareVersionTexts(std::string_view a, std::string_view b);

// The decision alone: `stored` is the version of the last start (empty on a first start),
// `hideWindow` the value of HtmlView1/Anzeige.
bool whatsNewShouldShow(std::string_view stored, std::string_view current, int hideWindow);

// Reads Rillenhof/Programmversion and HtmlView1/Anzeige, stores the current version when it
// differs from the stored one, and returns the decision.
bool runWhatsNewCheck(Profile& profile, std::string_view currentVersion);

} // namespace rh
