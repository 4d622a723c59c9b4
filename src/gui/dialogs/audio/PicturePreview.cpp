/*
 * Paints the stored image centred and scaled to fit with its proportions kept, outlined in black;
 * setImage only stores the image and schedules a repaint.
 */
#include "gui/dialogs/audio/PicturePreview.h"

#include <QPainter>

PicturePreview::PicturePreview(QWidget* parent) : QFrame(parent)
{
    setMinimumSize(160, 160);
}

void PicturePreview::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void PicturePreview::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const QSize fitted = m_image.size().scaled(inner.size(), Qt::KeepAspectRatio);
    // Centres the fitted size: a 400x200 image in the 158x158 inner rect of a 160x160 widget fits
    // as 158x79, placed at y = 1 + (158 - 79) / 2 = 40.
    const QRect target(inner.x() + (inner.width() - fitted.width()) / 2, inner.y() + (inner.height() - fitted.height()) / 2,
                       fitted.width(), fitted.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
    painter.setPen(Qt::black);
    painter.drawRect(target.adjusted(-1, -1, 0, 0));
}
