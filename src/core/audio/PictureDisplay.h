#pragma once
// The picture shown for a record (the form's five slots and the picture window): the index-th
// embedded picture of an MP3 file, or for index 0 the first image file in the audio file's
// folder. The bytes come from the reader workers (or the image file); the window system
// decodes them, so the caller says whether a candidate decodes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace rh {

struct DisplayPicture {
    std::string bytes;       // the encoded image
    std::string description; // text 332 for an external picture file
    std::string mime;
    int64_t size = -1;       // bytes of picture data; -1 when not known
    bool external = false;
    std::string path;        // the audio file, or the external picture file
};

// Image files larger than this are not read for display.
inline constexpr int64_t kMaxDisplayPictureBytes = 64 * 1024 * 1024;

// `decodes` tells whether the bytes make an image (the first external candidate that does is
// taken). Nothing when the file has no displayable picture of that index.
std::optional<DisplayPicture> pictureForDisplay(const std::string& nativePath, int index,
                                                const std::function<bool(const std::string& bytes)>& decodes);

// Count pictures: the number of embedded pictures of an MP3 file (at most 5); 0 for other files.
int countPictures(const std::string& nativePath);

// Where a picture of w × h lands in an area of W × H: scaled to fill one dimension with the
// aspect ratio kept, centred (integer arithmetic, truncating).
struct FittedRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FittedRect&) const = default;
};
FittedRect fitPicture(int w, int h, int areaWidth, int areaHeight);

// "%d*%d   %0.2f KB" (the size part only when the size is known).
std::string pictureCaption(int width, int height, int64_t size);
// Path, description, dimensions, "%0.2f KByte" and the MIME subtype, one per line.
std::string pictureTooltip(const DisplayPicture& picture, int width, int height);
// The MIME type after its first "/" ("jpeg" for "image/jpeg"); the whole text without one.
std::string mimeSubtype(const std::string& mime);
// "%0.2f" of size / 1024; empty when the size is not known.
std::string kilobyteText(int64_t size);

// The next picture index for the arrow keys: step +1 or -1 with wrap-around over `count`
// pictures; the same index when there are fewer than two.
int steppedPictureIndex(int index, int step, int count);

} // namespace rh
