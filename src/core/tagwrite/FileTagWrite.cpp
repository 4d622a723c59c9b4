/*
 * The path's extension picks a container writer, and the request goes to it. Only the MP3 writer
 * receives the reader pool. Any other name yields a failed outcome with a German message.
 */
#include "core/tagwrite/FileTagWrite.h"

#include "core/tagwrite/FlacTagWrite.h"
#include "core/tagwrite/Mp3TagReplace.h"
#include "core/tagwrite/Mp4TagWrite.h"
#include "core/tagwrite/OggTagWrite.h"

#include <algorithm>

namespace rh {
namespace {

enum class Container { None, Mp3, Flac, Ogg, Mp4 };

Container containerOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // The dot must come after the last slash: "/a.d/track" gives None, while "Song.FLAC" gives
    // Flac.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return Container::None;
    std::string ext(path.substr(dot + 1));
    // Only ASCII capitals are lowered; other bytes pass through unchanged.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    if (ext == "mp3")
        return Container::Mp3;
    if (ext == "flac")
        return Container::Flac;
    if (ext == "ogg" || ext == "oga" || ext == "opus")
        return Container::Ogg;
    if (ext == "m4a")
        return Container::Mp4;
    return Container::None;
}

} // namespace

bool isTagWritableName(std::string_view path)
{
    return containerOf(path) != Container::None;
}

TagWriteOutcome writeTagsOfFile(const std::string& nativePath, const TagWriteRequest& request, ReaderPool& pool)
{
    switch (containerOf(nativePath)) {
    case Container::Mp3: return writeMp3Tag(nativePath, request, pool);
    case Container::Flac: return writeFlacTags(nativePath, request);
    case Container::Ogg: return writeOggTags(nativePath, request);
    case Container::Mp4: return writeMp4Tags(nativePath, request);
    case Container::None: break;
    }
    return failedWrite("In Dateien dieses Typs werden keine Tags geschrieben");
}

} // namespace rh
