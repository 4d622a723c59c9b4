/*
 * A push button that paints its own picture. setImages stores a normal and a disabled pixmap, with
 * pixels of a key colour masked out. paintEvent draws the style's button frame without text or
 * icon, then the picture that matches the enabled state, centred. sizeHint sizes the button around
 * the picture.
 */
#include "gui/widgets/BildButton.h"

#include "gui/resources/Resources.h"

#include <QBitmap>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

QPixmap withoutColour(const QPixmap& pm, const QColor& transparent)
{
    // Null pictures, an invalid key colour and pictures that already carry alpha are returned as
    // they are.
    if (pm.isNull() || !transparent.isValid() || pm.hasAlphaChannel())
        return pm;
    QPixmap out = pm;
    out.setMask(pm.createMaskFromColor(transparent, Qt::MaskInColor));
    return out;
}

} // namespace

CBildButton::CBildButton(QWidget* parent)
    : QPushButton(parent)
{
}

bool CBildButton::setImages(int normalId, int disabledId, QColor transparent)
{
    return setImages(rh::bitmapResource(normalId), rh::bitmapResource(disabledId), transparent);
}

bool CBildButton::setImages(const QPixmap& normal, const QPixmap& disabled, QColor transparent)
{
    if (normal.isNull() || disabled.isNull()) {
        // Both are cleared together, so hasImages is false: sizeHint falls back to QPushButton's,
        // and paintEvent draws only the frame.
        m_normal = m_disabled = QPixmap();
        update();
        return false;
    }
    m_normal = withoutColour(normal, transparent);
    m_disabled = withoutColour(disabled, transparent);
    // The size hint depends on the picture, so layouts are told to ask again.
    updateGeometry();
    update();
    return true;
}

QSize CBildButton::sizeHint() const
{
    if (!hasImages())
        return QPushButton::sizeHint();
    const QSize pic = m_normal.size() / m_normal.devicePixelRatio();
    // The picture's logical size plus a margin, never below 24×22. For example, a 16×16 picture
    // gives 28×26, while an 8×8 one gives 20×18, which is raised to 24×22.
    return (pic + QSize(12, 10)).expandedTo(QSize(24, 22));
}

void CBildButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // Text and icon are cleared so the style draws the bare button, and the picture is drawn on
    // top.
    opt.text.clear();
    opt.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, opt);
    const QPixmap& pm = currentImage();
    if (pm.isNull())
        return;
    // Centred; the picture does not move while the button is pressed.
    const QSize s = pm.size() / pm.devicePixelRatio();
    p.drawPixmap((width() - s.width()) / 2, (height() - s.height()) / 2, pm);
}
