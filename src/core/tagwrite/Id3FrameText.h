#pragma once
// Frame contents made by our own code for the frames a write changes. Texts go as ISO-8859-1
// where they fit, else as UTF-16 with a byte order mark (ID3v2.3) or UTF-8 (ID3v2.4).
#include "core/audio/Id3FrameDecode.h"
#include "core/tagwrite/TagWriteRequest.h"

#include <string>
#include <string_view>

namespace rh {

std::string textFrameContent(std::string_view text, int major);
std::string languageTextContent(const LanguageText& t, int major);
std::string pictureContent(const PictureData& picture, int type, int major);
std::string privateContent(std::string_view owner, std::string_view data);

} // namespace rh
