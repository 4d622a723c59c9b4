#include "gui/tools/LyricsClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace rh {
namespace {

QClipboard* clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// A copy of what the clipboard holds now, so that putting our format on it does not drop the
// others (setting new data always replaces the whole clipboard content).
QMimeData* copyOf(const QMimeData* old)
{
    auto* data = new QMimeData;
    if (!old)
        return data;
    for (const QString& format : old->formats())
        data->setData(format, old->data(format));
    // Pictures and colours set as objects are not kept as bytes under a format.
    if (old->hasImage())
        data->setImageData(old->imageData());
    if (old->hasColor())
        data->setColorData(old->colorData());
    return data;
}

} // namespace

bool copyLyrics(const std::string& text)
{
    QClipboard* cb = clipboard();
    if (!cb)
        return false;
    QMimeData* data = copyOf(cb->mimeData());
    QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    bytes.append('\0');
    data->setData(kLyricsClipboardFormat, bytes);
    cb->setMimeData(data);
    return true;
}

std::optional<std::string> pasteLyrics()
{
    QClipboard* cb = clipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    if (!data || !data->hasFormat(kLyricsClipboardFormat))
        return std::nullopt;
    const QByteArray bytes = data->data(kLyricsClipboardFormat);
    const qsizetype end = bytes.indexOf('\0');
    return bytes.left(end < 0 ? bytes.size() : end).toStdString();
}

} // namespace rh
