#pragma once
// The picture structure of FLAC's PICTURE block, which Ogg Vorbis and Opus carry base64-coded
// in a METADATA_BLOCK_PICTURE comment.
#include "core/tagwrite/TagWriteRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rh {

inline constexpr uint32_t kFrontCoverPicture = 3;
inline constexpr std::string_view kPictureCommentKey = "METADATA_BLOCK_PICTURE";

// The block body for a picture (width, height, depth and colours left 0: "unknown").
std::string flacPictureBody(const PictureData& picture, uint32_t type);
// The picture type of a well-formed body (every length inside it), else nothing.
std::optional<uint32_t> flacPictureType(std::string_view body);

} // namespace rh
