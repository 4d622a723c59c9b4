#pragma once
// A picture as the slots and the picture window show it: the decoded image and what the
// file said about it. Decoding runs under an allocation limit, so a picture that claims to
// be huge cannot take the program's memory.
#include "core/audio/PictureDisplay.h"

#include <QImage>
#include <QString>

class QPainter;
class QRect;

struct ShownPicture {
    QImage image;
    rh::DisplayPicture info;

    bool isNull() const { return image.isNull(); }
    // "%d*%d   %0.2f KB"; empty without a picture.
    QString caption() const;
    QString tooltip() const;
};

// Largest image allocation (MB) a decoded picture may take.
inline constexpr int kPictureAllocationLimitMb = 128;

QImage decodePicture(const std::string& bytes);

// The picture for display of that index (an empty one when there is none).
ShownPicture loadShownPicture(const std::string& nativePath, int index);

// Clears `client` with the button-face colour and draws the image fitted and centred in it.
void paintFittedPicture(QPainter& painter, const QRect& client, const QImage& image);
