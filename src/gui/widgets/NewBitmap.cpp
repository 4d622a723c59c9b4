/*
 * Wraps a pixmap and draws it plain, with one colour masked out, stretched, or as one of several
 * stacked strips. Masking builds a fresh masked copy on each draw, and the stored pixmap stays
 * unchanged.
 */
#include "gui/widgets/NewBitmap.h"

#include "gui/resources/Resources.h"

#include <QBitmap>
#include <QPainter>

CNewBitmap CNewBitmap::fromResource(int id, const QSize& size)
{
    return CNewBitmap(rh::bitmapResource(id, size));
}

QPixmap CNewBitmap::masked(const QColor& transparent) const
{
    QPixmap out = m_pixmap;
    // An invalid colour or a null pixmap skips masking and returns the pixmap unchanged.
    if (!out.isNull() && transparent.isValid())
        out.setMask(m_pixmap.createMaskFromColor(transparent, Qt::MaskInColor));
    return out;
}

void CNewBitmap::draw(QPainter& p, int x, int y) const
{
    p.drawPixmap(x, y, m_pixmap);
}

void CNewBitmap::drawTransparent(QPainter& p, int x, int y, const QColor& transparent) const
{
    p.drawPixmap(x, y, masked(transparent));
}

void CNewBitmap::stretch(QPainter& p, const QRect& target, const QColor& background) const
{
    p.fillRect(target, background);
    p.drawPixmap(target, m_pixmap);
}

void CNewBitmap::stretchTransparent(QPainter& p, const QRect& target, const QColor& transparent) const
{
    p.drawPixmap(target, masked(transparent));
}

void CNewBitmap::drawFrame(QPainter& p, int x, int y, int index, int count) const
{
    if (isNull() || count < 1 || index < 0 || index >= count)
        return;
    const qreal dpr = m_pixmap.devicePixelRatio();
    // The strip height uses integer division in device pixels; a 48-pixel pixmap with count 3
    // gives strips 16 high, and index 2 starts at 32. The target size is divided by the ratio to
    // get logical size.
    const int stripHeight = m_pixmap.height() / count;
    const QRect source(0, index * stripHeight, m_pixmap.width(), stripHeight);
    p.drawPixmap(QRectF(x, y, source.width() / dpr, source.height() / dpr), m_pixmap, source);
}
