/*
 * Forwards each MP3 query to the shared reader pool and turns its answer into an optional. The
 * optional is empty when the pool returns nothing or marks the answer as failed; otherwise it
 * holds the summary, lyrics text or dump taken from the answer.
 */
#include "core/audio/TagQueries.h"

#include "core/audio/ReaderPool.h"

namespace rh {

std::optional<TagSummary> readTagSummary(const std::string& nativePath)
{
    const auto answer = sharedReaderPool().call({ReaderOp::Mp3Summary, nativePath, 0, false});
    // A file that cannot be opened comes back with a frame count of -1.
    if (!answer || !answer->ok || answer->summary.frameCount < 0)
        return std::nullopt;
    return answer->summary;
}

std::optional<std::string> readLyricsText(const std::string& nativePath)
{
    auto answer = sharedReaderPool().call({ReaderOp::Mp3Lyrics, nativePath, 0, false});
    if (!answer || !answer->ok)
        return std::nullopt;
    // The text is moved out of the answer rather than copied.
    return std::move(answer->text);
}

std::optional<TagDump> readTagDump(const std::string& nativePath)
{
    auto answer = sharedReaderPool().call({ReaderOp::TagDump, nativePath, 0, false});
    if (!answer || !answer->ok)
        return std::nullopt;
    return std::move(answer->dump);
}

} // namespace rh
