#pragma once
// The picture file a tag write embeds: read once before the run and checked, so that a bad
// file stops the run before any MP3 file is touched.
#include "core/tagwrite/TagWriteRequest.h"

#include <optional>
#include <string>

namespace rh {

constexpr size_t kMostPictureBytes = size_t(16) << 20;

struct PictureLoad {
    std::optional<PictureData> picture;
    std::string problem; // German, when there is no picture
};

// Refused (with a message) when the file is missing, empty, larger than 16 MB or no JPEG, PNG,
// GIF, BMP or TIFF picture by its first bytes. The MIME type follows the bytes; the table's
// names are used ("image/jpeg" also for ".jpeg" files).
PictureLoad loadPictureFile(const std::string& nativePath, const std::string& description);

// The MIME type the first bytes of a picture show, or empty.
std::string pictureMimeOf(std::string_view bytes);

} // namespace rh
