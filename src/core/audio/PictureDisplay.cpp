/*
 * Finds a picture to show for a file and builds its caption and tooltip. Embedded pictures come
 * from the shared reader pool; for index 0 the image files from externalPictureCandidates are
 * tried next, and a picture counts only when the caller's decodes callback accepts its bytes. Also
 * fits a picture into an area keeping its proportions and steps through indexes with wrap-around.
 */
#include "core/audio/PictureDisplay.h"

#include "core/audio/FormatFiles.h"
#include "core/audio/PictureFiles.h"
#include "core/audio/ReaderPool.h"
#include "core/audio/TagQueries.h"
#include "core/base/PathText.h"
#include "core/base/StringTable.h"
#include "core/base/Text.h"

#include <filesystem>
#include <fstream>

namespace rh {
namespace {

// MP3 files and the formats whose pictures the workers read as well (FormatFiles.h).
bool hasEmbeddedPictures(const std::string& path)
{
    return toUpperCodePage(SplitPath::of(path).ext) == ".MP3" || formatKindOf(path).has_value();
}

std::optional<std::string> readImageFile(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Empty files, files over kMaxDisplayPictureBytes and files whose size cannot be read are
    // refused before any bytes are read.
    if (ec || size == 0 || size > static_cast<uintmax_t>(kMaxDisplayPictureBytes))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<DisplayPicture> pictureForDisplay(const std::string& nativePath, int index,
                                                const std::function<bool(const std::string& bytes)>& decodes)
{
    if (hasEmbeddedPictures(nativePath)) {
        auto answer = sharedReaderPool().call({ReaderOp::Mp3Picture, nativePath, index, false});
        // An embedded picture that fails, is empty or does not decode falls through to the
        // external files, though only for index 0.
        if (answer && answer->ok && !answer->picture.data.empty() && decodes(answer->picture.data)) {
            DisplayPicture p;
            p.bytes = std::move(answer->picture.data);
            p.description = std::move(answer->picture.description);
            p.mime = std::move(answer->picture.mime);
            p.size = static_cast<int64_t>(answer->picture.size);
            p.path = nativePath;
            return p;
        }
    }
    if (index != 0)
        return std::nullopt;
    for (const std::string& candidate : externalPictureCandidates(nativePath)) {
        auto bytes = readImageFile(candidate);
        if (!bytes || !decodes(*bytes))
            continue;
        DisplayPicture p;
        p.size = static_cast<int64_t>(bytes->size());
        p.bytes = std::move(*bytes);
        // The description is taken from the string table.
        p.description = std::string(loadString(332));
        p.external = true;
        p.path = candidate;
        return p;
    }
    return std::nullopt;
}

int countPictures(const std::string& nativePath)
{
    if (!hasEmbeddedPictures(nativePath))
        return 0;
    // The count comes from the tag summary; a file whose summary cannot be read counts zero
    // pictures.
    const auto summary = readTagSummary(nativePath);
    return summary ? summary->pictureCount : 0;
}

FittedRect fitPicture(int w, int h, int areaWidth, int areaHeight)
{
    int width = w;
    int height = h;
    if (w != 0 && h != 0) {
        // A 400*200 picture in a 300*300 area: 300 * 400 / 200 = 600 is too wide, so it becomes
        // 300*150 placed at (0, 75); a zero side keeps the given size and only centres it.
        const int scaledWidth = areaHeight * w / h;
        if (scaledWidth <= areaWidth) {
            width = scaledWidth;
            height = areaHeight;
        } else {
            width = areaWidth;
            height = areaWidth * h / w;
        }
    }
    return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

std::string kilobyteText(int64_t size)
{
    // 1536 bytes give "1.50"; a negative size gives an empty text.
    return size < 0 ? std::string() : format("%0.2f", static_cast<double>(size) / 1024.0);
}

std::string pictureCaption(int width, int height, int64_t size)
{
    std::string text = format("%d*%d", width, height) + "   ";
    if (size >= 0)
        text += kilobyteText(size) + " KB";
    return text;
}

std::string mimeSubtype(const std::string& mime)
{
    const size_t slash = mime.find('/');
    // "image/png" gives "png"; a text without a slash is returned whole.
    return slash == std::string::npos ? mime : mime.substr(slash + 1);
}

std::string pictureTooltip(const DisplayPicture& picture, int width, int height)
{
    std::string text = picture.path + "\r\n";
    if (!picture.description.empty())
        text += picture.description + "\r\n";
    text += format("%d*%d", width, height) + "\r\n";
    if (picture.size >= 0)
        text += kilobyteText(picture.size) + " KByte";
    const std::string subtype = mimeSubtype(picture.mime);
    if (!subtype.empty())
        text += "\r\n" + subtype;
    return text;
}

int steppedPictureIndex(int index, int step, int count)
{
    if (count < 2)
        return index;
    // An index past the last picture (the file changed meanwhile) wraps as well.
    const int next = index + step;
    // With 3 pictures, stepping +1 from 2 gives 0 and -1 from 0 gives 2; an index of 5 stepped
    // back by 1 also lands on 2.
    if (next >= count)
        return step > 0 ? 0 : count - 1;
    if (next < 0)
        return count - 1;
    return next;
}

} // namespace rh
