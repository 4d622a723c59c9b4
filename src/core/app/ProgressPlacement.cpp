/*
 * Computes where the progress bar runs in the status bar and whether its text is shown, from the
 * bar width, the text width and the first counter pane's left edge.
 */
#include "core/app/ProgressPlacement.h"

#include <algorithm>

namespace rh {

ProgressPlacement placeProgress(int barWidth, int textWidth, bool hasText, int firstPaneLeft)
{
    ProgressPlacement p;
    p.right = barWidth / 2;
    if (hasText) {
        p.left = textWidth;
        p.right = firstPaneLeft - 10;
        p.showText = true;
    }
    // For example, with text 300 wide and the pane at 310, right becomes 300, and 320 >= 300 drops
    // the text so the bar spans 0…300.
    if (p.left + 20 >= p.right) {
        p.left = 0;
        p.showText = false;
    }
    p.right = std::max(p.right, p.left);
    return p;
}

} // namespace rh
