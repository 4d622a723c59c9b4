/*
 * Decodes a file's picture bytes into an image, pairs it with the display facts from
 * rh::pictureForDisplay, and paints it scaled into a rectangle. loadShownPicture gives
 * decodePicture to pictureForDisplay as the acceptance test, so a picture counts as found only if
 * its bytes decode. caption and tooltip are then formatted from the decoded width and height plus
 * the stored info, and both are empty for a null image.
 */
#include "gui/form/ShownPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QApplication>

QString ShownPicture::caption() const
{
    if (isNull())
        return {};
    return QString::fromStdString(rh::pictureCaption(image.width(), image.height(), info.size));
}

QString ShownPicture::tooltip() const
{
    if (isNull())
        return {};
    return QString::fromStdString(rh::pictureTooltip(info, image.width(), image.height()));
}

QImage decodePicture(const std::string& bytes)
{
    // fromRawData wraps the string's bytes without copying them, so `bytes` must outlive the
    // buffer and the reader.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The allocation limit is a static, process-wide QImageReader setting and is set again before
    // every read; an image that would need more reads as null.
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    // The buffer's bytes belong to `bytes`: the image must not share them.
    image.detach();
    return image;
}

ShownPicture loadShownPicture(const std::string& nativePath, int index)
{
    ShownPicture shown;
    QImage decoded;
    // The lambda decodes the bytes it is given and keeps the image in `decoded`; returning false
    // for a null image tells pictureForDisplay that those bytes are not usable.
    auto found = rh::pictureForDisplay(nativePath, index, [&decoded](const std::string& bytes) {
        decoded = decodePicture(bytes);
        return !decoded.isNull();
    });
    // Without a usable picture the result keeps a null image, so isNull() is true and caption()
    // and tooltip() return empty strings.
    if (!found)
        return shown;
    shown.image = std::move(decoded);
    shown.info = std::move(*found);
    shown.info.bytes.clear(); // decoded: the encoded bytes are not needed any more
    return shown;
}

void paintFittedPicture(QPainter& painter, const QRect& client, const QImage& image)
{
    painter.fillRect(client, QApplication::palette().color(QPalette::Button));
    if (image.isNull())
        return;
    // fitPicture gives the scaled size and an offset from the client's top-left corner; the offset
    // is added to client.left() and client.top() so that a client rectangle away from the origin
    // still centres the picture.
    const rh::FittedRect r = rh::fitPicture(image.width(), image.height(), client.width(), client.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(client.left() + r.x, client.top() + r.y, r.width, r.height), image);
}
