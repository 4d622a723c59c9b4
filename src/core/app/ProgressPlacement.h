#pragma once
// Where the progress bar of a long operation sits in the status bar, and whether its text
// is shown: the text stands at the left of the message pane and the bar follows it up to
// 10 pixels before the first counter pane; without room for the bar beside the text (20
// pixels at least) the bar starts at the left edge and the text is left out.

namespace rh {

struct ProgressPlacement {
    int left = 0;
    int right = 0;
    bool showText = false;
};

// barWidth: width of the status bar; textWidth: width of the progress text (0 when there is
// none); firstPaneLeft: left edge of the first counter pane.
ProgressPlacement placeProgress(int barWidth, int textWidth, bool hasText, int firstPaneLeft);

} // namespace rh
