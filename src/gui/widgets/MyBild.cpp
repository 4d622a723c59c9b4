/*
 * Paints the numbered button bitmap at the widget's top-left with magenta masked out; id 0 paints
 * nothing and asks for 16×16.
 */
#include "gui/widgets/MyBild.h"

#include "gui/widgets/NewBitmap.h"

#include <QPainter>

CMyBild::CMyBild(QWidget* parent)
    : QWidget(parent)
{
}

void CMyBild::setBitmap(int id)
{
    m_id = id;
    updateGeometry();
    update();
}

QSize CMyBild::sizeHint() const
{
    return m_id ? CNewBitmap::fromResource(m_id).size() : QSize(16, 16);
}

void CMyBild::paintEvent(QPaintEvent*)
{
    if (!m_id)
        return;
    QPainter p(this);
    CNewBitmap::fromResource(m_id).drawTransparent(p, 0, 0, QColor(255, 0, 255));
}
