#pragma once
// Which way a style draws the header's sort arrow. Qt leaves the picture of Qt::AscendingOrder
// to the style: the classic style draws it pointing down, Fusion pointing up. The list wants
// the same picture in every style, so it asks the style what it draws.
#include <Qt>

class QStyle;

namespace rh {

// True when `style` draws the header indicator of `order` as an arrow pointing down.
bool headerArrowPointsDown(const QStyle& style, Qt::SortOrder order);

// The order to give the header so that it shows a down arrow (down = true) or an up arrow.
Qt::SortOrder headerOrderForArrow(const QStyle& style, bool down);

} // namespace rh
