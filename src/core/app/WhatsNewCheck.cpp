/*
 * Decides at start whether the "Was ist neu ?" window opens, by comparing the stored and running
 * version texts and reading the hide switch. It also records the running version for the next
 * start.
 */
#include "core/app/WhatsNewCheck.h"

#include "core/base/TextHelpers.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

#include <array>

namespace rh {
namespace {

std::array<int, 4> versionParts(std::string_view text)
{
    std::array<int, 4> parts {};
    // Reads up to four comma-separated fields and stops at the first one that is missing, so the
    // remaining parts stay 0 and "2,1" compares equal to "2,1,0,0".
    for (int i = 0; i < 4; ++i) {
        const auto field = fieldOf(text, i + 1, ',');
        if (!field)
            break;
        parts[static_cast<size_t>(i)] = leadingNumber(*field);
    }
    return parts;
}

} // namespace

int compareVersionTexts(std::string_view a, std::string_view b)
{
    const auto pa = versionParts(a);
    const auto pb = versionParts(b);
    for (size_t i = 0; i < pa.size(); ++i) {
        // The first part that differs decides; for example, "2,1,0,0" against "2,0,9,9" gives 1.
        if (pa[i] != pb[i])
            return pa[i] < pb[i] ? -1 : 1;
    }
    return 0;
}

bool whatsNewShouldShow(std::string_view stored, std::string_view current, int hideWindow)
{
    // Equal texts skip the comparison. A newer current version shows the window whatever
    // hideWindow says; an equal or older version leaves the decision to the switch.
    if (stored != current && compareVersionTexts(current, stored) > 0)
        return true;
    return hideWindow == 0;
}

bool runWhatsNewCheck(Profile& profile, std::string_view currentVersion)
{
    // The stored version is read before it is overwritten, so the decision still sees the value
    // from the last start.
    const std::string stored = profile.get(key::kRillenhofProgrammversion);
    if (stored != currentVersion)
        profile.set(key::kRillenhofProgrammversion, currentVersion);
    return whatsNewShouldShow(stored, currentVersion, profile.get(key::kHtmlView1Anzeige));
}

} // namespace rh
