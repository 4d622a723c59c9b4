/*
 * Describes the status bar's six counter panes and builds their texts. Each pane id has a fixed
 * width, tooltips are cut from string-table entries, and the summed length and size of the
 * selected rows are shown in the formats of the length and size columns.
 */
#include "core/app/StatusPanes.h"

#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/base/TextHelpers.h"

#include <algorithm>
#include <array>
#include <climits>

namespace rh {
namespace {

// statusPanes returns this array unchanged, so the entry order here is the order of the panes in
// the bar.
constexpr std::array<StatusPaneInfo, 6> kPanes {{
    {PANE_LENGTH, 56},
    {PANE_SIZE, 50},
    {PANE_SELECTED, 38},
    {PANE_ROWS, 38},
    {PANE_RECORDS, 76},
    {PANE_PLAYER, 50},
}};

// Cuts after at most `limit` characters without splitting a UTF-8 sequence.
std::string cutCharacters(std::string_view text, size_t limit)
{
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only bytes that start a UTF-8 sequence are counted. The cut falls at the (limit+1)-th
        // start byte, so "äbc" with limit 2 gives "äb".
        if ((c & 0xC0) != 0x80 && chars++ == limit)
            return std::string(text.substr(0, i));
    }
    return std::string(text);
}

} // namespace

std::span<const StatusPaneInfo> statusPanes()
{
    return kPanes;
}

std::string paneTooltip(int stringId)
{
    return cutCharacters(tooltipPart(loadString(stringId)), 80);
}

SelectionSums sumSelection(std::span<const CListData* const> rows)
{
    SelectionSums sums;
    for (const CListData* r : rows) {
        if (!r)
            continue;
        // Lengths of zero or less, including -1 for unknown, add nothing.
        if (r->m_nLaenge > 0)
            sums.seconds += r->m_nLaenge;
        if (r->m_nDateigroesse != -1)
            sums.bytes += static_cast<uint32_t>(r->m_nDateigroesse);
    }
    return sums;
}

std::string lengthPaneText(long long seconds)
{
    // The sum is clamped to INT_MAX before the cast, so a huge sum cannot wrap.
    return timeText(static_cast<int>(std::min<long long>(seconds, INT_MAX)));
}

std::string sizePaneText(long long bytes)
{
    // Integer division, so 5000000 bytes show as 4.
    return numberText(bytes / 1048576);
}

std::string progressStepText(int done, int total)
{
    return format("%d/%d", done, total);
}

} // namespace rh
