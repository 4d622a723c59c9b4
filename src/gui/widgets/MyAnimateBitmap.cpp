/*
 * Shows the frames of one decoded picture in turn. load or loadResource decodes the bytes onto a
 * background colour and can key out a colour range, setDescription passes the picture size to the
 * plan, and start runs a timer whose ticks advance the plan. paintEvent copies the plan's current
 * frame rectangle, optionally inside a one-pixel black frame. load calls stop first, so a new
 * picture never plays under an old timer.
 */
#include "gui/widgets/MyAnimateBitmap.h"

#include <QFile>
#include <QPainter>

CMyAnimateBitmap::CMyAnimateBitmap(QWidget* parent)
    : QWidget(parent)
{
    m_timer.setInterval(rh::AnimationPlan::kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &CMyAnimateBitmap::onTick);
}

bool CMyAnimateBitmap::load(const QByteArray& bytes, const QColor& background, const QColor& keyLow,
                            const QColor& keyHigh)
{
    stop();
    QImage decoded;
    // On a decode failure the old picture is dropped as well, so a later setDescription is
    // refused.
    if (!decoded.loadFromData(bytes)) {
        m_picture = QImage();
        return false;
    }
    // Drawing onto a filled ARGB32 canvas flattens any transparency of the source onto the
    // background and gives the 32-bit pixel layout that the scan-line loop relies on.
    QImage canvas(decoded.size(), QImage::Format_ARGB32);
    canvas.fill(background);
    {
        QPainter p(&canvas);
        p.drawImage(0, 0, decoded);
    }
    // Keying needs both bounds valid, and the test is inclusive per channel; for example, low
    // (250,0,250) and high (255,5,255) clear a pixel of (255,0,255).
    if (keyLow.isValid() && keyHigh.isValid()) {
        for (int y = 0; y < canvas.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
            for (int x = 0; x < canvas.width(); ++x) {
                const QRgb c = line[x];
                if (qRed(c) >= keyLow.red() && qRed(c) <= keyHigh.red() && qGreen(c) >= keyLow.green()
                    && qGreen(c) <= keyHigh.green() && qBlue(c) >= keyLow.blue() && qBlue(c) <= keyHigh.blue())
                    line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    m_picture = canvas;
    return true;
}

bool CMyAnimateBitmap::loadResource(const QString& path, const QColor& background, const QColor& keyLow,
                                    const QColor& keyHigh)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && load(f.readAll(), background, keyLow, keyHigh);
}

bool CMyAnimateBitmap::setDescription(const rh::AnimationDescription& description)
{
    if (m_picture.isNull() || !m_plan.set(description, m_picture.width(), m_picture.height()))
        return false;
    updateGeometry();
    return true;
}

void CMyAnimateBitmap::start()
{
    m_plan.start();
    // A description with a single frame is painted once and starts no timer.
    if (m_plan.isValid() && m_plan.description().frameCount > 1)
        m_timer.start();
    update();
}

void CMyAnimateBitmap::stop()
{
    m_timer.stop();
    m_plan.stop();
    update();
}

void CMyAnimateBitmap::onTick()
{
    if (m_plan.tick())
        update();
}

QSize CMyAnimateBitmap::sizeHint() const
{
    const rh::FrameRect r = m_plan.frameRect(0);
    // The black frame adds one pixel on each side, hence 2.
    const int frame = m_plan.isValid() && m_plan.description().blackFrame ? 2 : 0;
    return r.width > 0 ? QSize(r.width + frame, r.height + frame) : QSize(16, 16);
}

void CMyAnimateBitmap::paintEvent(QPaintEvent*)
{
    const rh::FrameRect r = m_plan.currentRect();
    if (r.width <= 0)
        return;
    QPainter p(this);
    const int inset = m_plan.description().blackFrame ? 1 : 0;
    p.drawImage(QPoint(inset, inset), m_picture, QRect(r.x, r.y, r.width, r.height));
    if (inset) {
        p.setPen(Qt::black);
        p.drawRect(0, 0, r.width + 1, r.height + 1);
    }
}
