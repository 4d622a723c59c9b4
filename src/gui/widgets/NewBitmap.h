#pragma once
// CNewBitmap: a picture with the drawing operations the program's buttons and statics use:
// drawn in its own size, with one colour left out, stretched over a button-face background,
// or as frame i of n strips stacked vertically (multi-state buttons).
#include <QColor>
#include <QPixmap>
#include <QRect>

class QPainter;

class CNewBitmap {
public:
    CNewBitmap() = default;
    explicit CNewBitmap(const QPixmap& pixmap) : m_pixmap(pixmap) {}
    // From the button bitmaps by number; null when there is none.
    static CNewBitmap fromResource(int id, const QSize& size = QSize(16, 16));

    bool isNull() const { return m_pixmap.isNull(); }
    QSize size() const { return m_pixmap.isNull() ? QSize() : m_pixmap.size() / m_pixmap.devicePixelRatio(); }
    const QPixmap& pixmap() const { return m_pixmap; }

    void draw(QPainter& p, int x, int y) const;
    // Pixels of `transparent` leave the background unchanged.
    void drawTransparent(QPainter& p, int x, int y, const QColor& transparent) const;
    void stretch(QPainter& p, const QRect& target, const QColor& background) const;
    void stretchTransparent(QPainter& p, const QRect& target, const QColor& transparent) const;
    // Strip `index` of `count` equal horizontal strips, drawn at (x, y).
    void drawFrame(QPainter& p, int x, int y, int index, int count) const;

private:
    QPixmap masked(const QColor& transparent) const;

    QPixmap m_pixmap;
};
