/*
 * Paints a framed title panel: a background fill from the stored brush setting, a two-tone 3-D
 * border, and word-wrapped text in the stored text colour. Both settings are read once in the
 * constructor, so later changes to them show only in panels created afterwards. setText resolves
 * the text through rh::resolveTitleText and requests a new layout. heightForWidth measures the
 * wrapped text inside the same inset that paintEvent draws into.
 */
#include "gui/widgets/MyStaticTitel.h"

#include "core/app/TitleText.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"

#include <QLinearGradient>
#include <QPainter>
#include <QImage>
#include <QRadialGradient>

namespace {

QColor argb(uint32_t c)
{
    return QColor::fromRgba(c);
}

// A Windows COLORREF (0x00BBGGRR) as the settings hold the text colour.
QColor colorRef(int value)
{
    // Example: 0x00336699 gives red 0x99, green 0x66 and blue 0x33; the top byte is ignored.
    const auto v = static_cast<uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

} // namespace

CMyStaticTitel::CMyStaticTitel(QWidget* parent)
    : QFrame(parent)
{
    const rh::Profile& s = rh::settings();
    m_brush = rh::titleBrush(s.get(rh::key::kFarbenBrushBk));
    m_textColour = colorRef(s.get(rh::key::kFarbenSchrift));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void CMyStaticTitel::setText(const QString& text)
{
    m_text = QString::fromStdString(rh::resolveTitleText(text.toStdString()));
    updateGeometry();
    update();
}

void CMyStaticTitel::fillRect(QPainter& p, const QRect& r, const BRUSHDATEN& b)
{
    const QColor c1 = argb(b.colour1);
    const QColor c2 = argb(b.colour2);
    const QRectF rf(r);
    switch (b.fill()) {
    case BRUSHDATEN::Fill::PathCentre: {
        // The radius is half the longer side, so on a 200×50 rectangle c2 is reached 100 pixels
        // from the centre, beyond the short sides.
        QRadialGradient g(rf.center(), std::max(rf.width(), rf.height()) / 2.0);
        g.setColorAt(0, c1);
        g.setColorAt(1, c2);
        p.fillRect(r, g);
        break;
    }
    case BRUSHDATEN::Fill::Horizontal:
    case BRUSHDATEN::Fill::Vertical:
    case BRUSHDATEN::Fill::ForwardDiagonal:
    case BRUSHDATEN::Fill::BackwardDiagonal: {
        // Horizontal runs from left to right by default; each other case only moves the end
        // points, and backward diagonal runs from top-right to bottom-left.
        QPointF from = rf.topLeft(), to = rf.topRight();
        if (b.fill() == BRUSHDATEN::Fill::Vertical)
            to = rf.bottomLeft();
        else if (b.fill() == BRUSHDATEN::Fill::ForwardDiagonal)
            to = rf.bottomRight();
        else if (b.fill() == BRUSHDATEN::Fill::BackwardDiagonal)
            from = rf.topRight(), to = rf.bottomLeft();
        QLinearGradient g(from, to);
        g.setColorAt(0, c1);
        g.setColorAt(1, c2);
        p.fillRect(r, g);
        break;
    }
    case BRUSHDATEN::Fill::PathCorners: {
        // Corners c1, c2, c1, c2 blended across the rectangle; a bilinear blend of the four
        // corners has the average of both colours in its centre.
        QImage corners(2, 2, QImage::Format_ARGB32);
        corners.setPixelColor(0, 0, c1);
        corners.setPixelColor(1, 0, c2);
        corners.setPixelColor(1, 1, c1);
        corners.setPixelColor(0, 1, c2);
        // Smooth scaling of the 2×2 image interpolates between the corners; the scaled image is
        // rebuilt on every paint.
        p.drawImage(r, corners.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        break;
    }
    case BRUSHDATEN::Fill::Solid1: p.fillRect(r, c1); break;
    case BRUSHDATEN::Fill::Solid2: p.fillRect(r, c2); break;
    // None leaves the area unpainted before the frame and text are drawn.
    case BRUSHDATEN::Fill::None: break;
    }
}

void CMyStaticTitel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    fillRect(p, r, m_brush);
    // 3-D frame: dark top and left, light bottom and right.
    p.setPen(Qt::black);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(m_textColour);
    p.setFont(font());
    p.drawText(textRect(r), Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignLeft | Qt::AlignTop, m_text);
}

int CMyStaticTitel::heightForWidth(int width) const
{
    const QRect bound = fontMetrics().boundingRect(textRect(QRect(0, 0, width, 10000)),
                                                   Qt::TextWordWrap | Qt::TextExpandTabs, m_text);
    // The text rectangle is inset 3 pixels per side, giving 6, and 2 more are added; a text 30
    // pixels high gives 38.
    return bound.height() + 2 * (2 + 1) + 2;
}

QSize CMyStaticTitel::sizeHint() const
{
    // The preferred width is fixed at 400, and the height follows from the text wrapped at that
    // width.
    const int w = 400;
    return {w, heightForWidth(w)};
}
