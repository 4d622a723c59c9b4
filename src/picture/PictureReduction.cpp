/*
 * Decodes a picture once, scales it to a chosen width with the height in proportion, encodes the
 * result as in-memory JPEG bytes, and writes those bytes to a .jpg path. load keeps the decoded
 * source and forgets the scaled copy. encode redraws the scaled copy only when its size changes,
 * so several quality values at one width reuse it. saveReducedPicture works only on bytes and
 * paths.
 */
#include "picture/PictureReduction.h"

#include "core/base/Text.h"
#include "core/catalogue/AtomicFile.h"
#include "core/catalogue/FileErrorText.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cerrno>
#include <cmath>
#include <sys/stat.h>

namespace rh {

int reducedHeight(int sourceWidth, int sourceHeight, int newWidth)
{
    if (sourceWidth <= 0 || sourceHeight <= 0 || newWidth <= 0)
        return 1;
    // Example: 1000×750 at width 400 gives 750 / 2.5 = 300. A 1000×1 picture at width 400 gives
    // 0.4, which is truncated to 0 and raised to 1.
    const double h = static_cast<double>(sourceHeight) / (static_cast<double>(sourceWidth) / newWidth);
    return std::max(1, static_cast<int>(std::trunc(h)));
}

struct PictureReduction::Images {
    QImage source;
    QImage reduced; // the last size drawn
};

PictureReduction::PictureReduction() : m(std::make_unique<Images>()) {}
PictureReduction::~PictureReduction() = default;

bool PictureReduction::load(const std::string& nativePath)
{
    m_source = nativePath;
    QImageReader reader(QString::fromStdString(nativePath));
    // Applies the file's orientation tag, so width and height are those of the picture as
    // displayed.
    reader.setAutoTransform(true);
    m->source = reader.read();
    m->reduced = QImage();
    return !m->source.isNull();
}

int PictureReduction::sourceWidth() const
{
    return m->source.width();
}

int PictureReduction::sourceHeight() const
{
    return m->source.height();
}

std::string PictureReduction::encode(int newWidth, int quality)
{
    if (m->source.isNull() || newWidth <= 0)
        return {};
    const int height = reducedHeight(m->source.width(), m->source.height(), newWidth);
    if (m->reduced.width() != newWidth || m->reduced.height() != height) {
        // RGB32 has no alpha channel, and the white fill gives transparent source areas a white
        // ground before the smooth scaled draw.
        m->reduced = QImage(newWidth, height, QImage::Format_RGB32);
        if (m->reduced.isNull())
            return {};
        m->reduced.fill(Qt::white);
        QPainter painter(&m->reduced);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, newWidth, height), m->source);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp(quality, 0, 100));
    if (!writer.write(m->reduced))
        return {};
    return bytes.toStdString();
}

std::string jpgPathFor(const std::string& target)
{
    // Only the last four characters are compared. A name of exactly ".jpg" (size 4) still gets
    // ".jpg" appended.
    const bool hasJpg = target.size() > 4 && compareNoCaseAZ(std::string_view(target).substr(target.size() - 4), ".jpg") == 0;
    return hasJpg ? target : target + ".jpg";
}

std::string replaceQuestion(const std::string& path)
{
    return "„" + path + "“ ist bereits vorhanden.\nSoll die Datei ersetzt werden?";
}

ReducedSave saveReducedPicture(const std::string& jpeg, const std::string& target, const std::string& sourcePath,
                               bool replace)
{
    ReducedSave out;
    out.path = jpgPathFor(target);
    if (jpeg.empty()) {
        out.problem = "Das verkleinerte Bild ist leer";
        return out;
    }
    struct stat src {};
    struct stat dst {};
    // The same device and inode means the target is the source file itself, even under another
    // name or through a link, since stat follows links.
    if (::stat(sourcePath.c_str(), &src) == 0 && ::stat(out.path.c_str(), &dst) == 0 && src.st_dev == dst.st_dev
        && src.st_ino == dst.st_ino) {
        out.problem = "Das Originalbild wird nicht überschrieben";
        return out;
    }
    // lstat also finds a target that is a dangling link, so such a name counts as existing too.
    if (!replace && ::lstat(out.path.c_str(), &dst) == 0) {
        out.problem = fileErrorText(EEXIST);
        return out;
    }
    AtomicFile file(out.path);
    file.write(jpeg.data(), jpeg.size());
    // The commit's error number becomes the message, and out.ok stays false.
    if (!file.commit()) {
        out.problem = fileErrorText(file.error());
        return out;
    }
    out.ok = true;
    return out;
}

} // namespace rh
