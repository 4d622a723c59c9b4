/*
 * Draws evenly spaced labels with a tick below each across the widget, one label optionally bold,
 * on a button-coloured or set background.
 */
#include "gui/widgets/Skala.h"

#include <QPainter>

CSkala::CSkala(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CSkala::setLabels(const QStringList& labels, int boldIndex)
{
    m_labels = labels;
    m_bold = boldIndex;
    update();
}

void CSkala::setMargins(int horizontal, int vertical)
{
    m_marginX = horizontal;
    m_marginY = vertical;
    updateGeometry();
    update();
}

int CSkala::labelX(int index) const
{
    const int n = static_cast<int>(m_labels.size());
    const int inner = width() - 2 * m_marginX;
    // With one label or none, the position is the centre; otherwise labels run from margin to
    // margin, so width 220, margin 10 and 3 labels give x 10, 110 and 210.
    if (n < 2)
        return m_marginX + inner / 2;
    return m_marginX + index * inner / (n - 1);
}

QSize CSkala::sizeHint() const
{
    // The labels take two thirds of the height, the ticks the last third.
    return {200, fontMetrics().height() * 3 / 2 + 6 + 2 * m_marginY};
}

QSize CSkala::minimumSizeHint() const
{
    // The minimum equals the preferred size, so the height never shrinks below the font-based
    // value.
    return sizeHint();
}

void CSkala::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_background.isValid() ? m_background : palette().color(QPalette::Button));
    const QRect inner = rect().adjusted(0, m_marginY, 0, -m_marginY);
    const QColor ink = isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::WindowText);
    p.setPen(ink);
    // The tick takes the bottom third of the inner height, and the labels get the space above it.
    const int tick = inner.height() / 3;
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    for (int i = 0; i < m_labels.size(); ++i) {
        const int x = labelX(i);
        p.setFont(i == m_bold ? bold : font());
        const int w = QFontMetrics(p.font()).horizontalAdvance(m_labels[i]);
        // The text rectangle is two pixels wider than the text and centred on x, so the first and
        // last labels can extend past the margins.
        p.drawText(QRect(x - w / 2 - 1, inner.top(), w + 2, inner.height() - tick), Qt::AlignHCenter | Qt::AlignTop,
                   m_labels[i]);
        p.drawLine(x, inner.bottom(), x, inner.bottom() - tick);
    }
}
