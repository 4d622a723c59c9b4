#include "gui/widgets/SortArrowPicture.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace rh {

bool headerArrowPointsDown(const QStyle& style, Qt::SortOrder order)
{
    // Draw the indicator alone and weigh its upper half against its lower half: a triangle
    // pointing down has its broad side on top.
    constexpr int kSize = 24;
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QStyleOptionHeader option;
        option.rect = QRect(0, 0, kSize, kSize);
        option.state = QStyle::State_Enabled;
        // What QHeaderView hands the style for each order.
        option.sortIndicator = order == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
        style.drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, &painter, nullptr);
    }
    int top = -1, bottom = -1;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    if (top < 0)
        return order == Qt::AscendingOrder; // draws nothing: keep Qt's classic picture
    const int middle = (top + bottom) / 2;
    long upper = 0, lower = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < kSize; ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                (y <= middle ? upper : lower) += 1;
    return upper > lower;
}

Qt::SortOrder headerOrderForArrow(const QStyle& style, bool down)
{
    const bool ascendingDown = headerArrowPointsDown(style, Qt::AscendingOrder);
    return down == ascendingDown ? Qt::AscendingOrder : Qt::DescendingOrder;
}

} // namespace rh
