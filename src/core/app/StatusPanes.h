#pragma once
// What the main window's status bar shows besides the message pane: its six panes (pane id =
// string id), their widths and tooltips, and the texts of the selection sums.
#include "core/catalogue/ListData.h"

#include <cstdint>
#include <span>
#include <string>

namespace rh {

// Pane ids in the order of the bar, after the message pane.
inline constexpr int PANE_LENGTH = 151;   // play time of the selected rows
inline constexpr int PANE_SIZE = 152;     // size of the selected rows in MByte
inline constexpr int PANE_SELECTED = 145; // number of selected rows
inline constexpr int PANE_ROWS = 144;     // number of displayed rows
inline constexpr int PANE_RECORDS = 146;  // records of the project; "%d/%d" during long work
inline constexpr int PANE_PLAYER = 106;   // current player engine

struct StatusPaneInfo {
    int id;
    int width; // pixels
};
std::span<const StatusPaneInfo> statusPanes();

// The tooltip of a pane (or of any "\n"-split entry): the part after "\n", cut to 80 characters.
std::string paneTooltip(int stringId);

struct SelectionSums {
    long long seconds = 0;
    long long bytes = 0;
};
// Sums m_nLaenge and m_nDateigroesse over the rows; unknown values (-1) add nothing, and a
// size is read as the unsigned low 32 bits it is.
SelectionSums sumSelection(std::span<const CListData* const> rows);

// Pane 151: like the length column ("00:00" for nothing selected).
std::string lengthPaneText(long long seconds);
// Pane 152: whole MByte (bytes / 1048576) like the size column ("0" for nothing selected).
std::string sizePaneText(long long bytes);
// Pane 146 during long work.
std::string progressStepText(int done, int total);

} // namespace rh
