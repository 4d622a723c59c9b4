/*
 * Cycles through a list of icons: a one-second timer moves m_current on, modulo the icon count,
 * and asks for a repaint, and paintEvent draws the current icon in an m_size square at the
 * top-left.
 */
#include "gui/frame/AnimateIconWidget.h"

#include <QPainter>

CAnimateIconWnd::CAnimateIconWnd(std::vector<QIcon> icons, int size, QWidget* parent)
    : QWidget(parent), m_icons(std::move(icons)), m_size(size)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_icons.empty())
            return;
        m_current = (m_current + 1) % static_cast<int>(m_icons.size());
        update();
    });
    // With a single icon the timer never starts; with no icons, paintEvent draws nothing.
    if (m_icons.size() > 1)
        m_timer.start();
}

void CAnimateIconWnd::paintEvent(QPaintEvent*)
{
    if (m_icons.empty())
        return;
    QPainter p(this);
    m_icons[static_cast<size_t>(m_current)].paint(&p, QRect(0, 0, m_size, m_size));
}
