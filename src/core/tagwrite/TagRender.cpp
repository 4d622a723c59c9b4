#include "core/tagwrite/TagRender.h"

#include "core/audio/Id3RawTag.h"
#include "core/base/MappedFile.h"
#include "core/tagwrite/Id3v1Update.h"
#include "core/tagwrite/Id3v22Frames.h"
#include "core/tagwrite/TagEditor.h"

#include <algorithm>

namespace rh {
namespace {

// Room left for later writes when a tag grows.
constexpr size_t kPaddingWhenGrowing = 1024;

// The old frame as the new tag must hold it, when the request leaves it alone.
std::optional<RawFrame> expectedFrame(const RawTag& old, int origin)
{
    const RawFrame& f = old.frames[static_cast<size_t>(origin)];
    return old.major == 2 ? v23FrameOf(f) : std::optional<RawFrame>(f);
}

bool sameFrame(const RawFrame& a, const RawFrame& b)
{
    return a.id == b.id && a.status == b.status && a.format == b.format && a.data == b.data;
}

// True when the rendered tag holds the edited frames in their order, each untouched one byte
// for byte as it was in the old tag, and no frame of the old tag is missing that the request
// had no business removing.
bool keepsEveryFrame(const RawTag& old, const RawTag& edited, std::string_view rendered, const TagWriteRequest& r)
{
    const RawTagRead again = readRawTag(rendered);
    if (!again.tag || again.tag->frames.size() != edited.frames.size())
        return false;
    std::vector<bool> kept(old.frames.size(), false);
    for (size_t i = 0; i < edited.frames.size(); ++i) {
        const RawFrame& made = again.tag->frames[i];
        const int origin = edited.frames[i].origin;
        if (origin < 0) {
            if (made.id != edited.frames[i].id || made.data != edited.frames[i].data)
                return false;
            continue;
        }
        const auto expected = expectedFrame(old, origin);
        if (!expected || !sameFrame(*expected, made))
            return false;
        kept[static_cast<size_t>(origin)] = true;
    }
    for (size_t i = 0; i < old.frames.size(); ++i) {
        const auto expected = expectedFrame(old, static_cast<int>(i));
        if (!kept[i] && !requestTouches(r, expected ? expected->id : old.frames[i].id))
            return false;
    }
    return true;
}

std::string joinedIds(const RawTag& tag)
{
    std::string out;
    for (const RawFrame& f : tag.frames) {
        if (f.id.size() == 4 || out.find(f.id) != std::string::npos)
            continue;
        out += (out.empty() ? "" : ", ") + f.id;
    }
    return out;
}

bool touchesId3v1Fields(const TagWriteRequest& r)
{
    return r.title || r.artist || r.album || r.year || r.comment || r.track || r.genre;
}

TagRendering refused(TagRendering out, RenderStatus status, std::string detail = {})
{
    out.status = status;
    out.tag.clear();
    out.detail = std::move(detail);
    return out;
}

} // namespace

TagRendering renderTag(const std::string& nativePath, const TagWriteRequest& request)
{
    TagRendering out;
    MappedFile file;
    if (!file.open(nativePath))
        return out;
    const std::string_view bytes = file.bytes();
    out.layout = mp3LayoutOf(bytes);
    if (!out.layout.isMpeg)
        return refused(out, RenderStatus::NotMpeg);
    const std::string_view oldTag = bytes.substr(0, out.layout.audioStart);

    RawTag old;
    if (!oldTag.empty()) {
        const RawTagRead read = readRawTag(oldTag);
        if (!read.tag)
            return refused(out, read.problem == RawTagProblem::UnknownVersion ? RenderStatus::UnknownVersion
                                                                              : RenderStatus::BadTag);
        old = *read.tag;
    }
    RawTag edited = old.major == 2 ? convertedToV23(old) : old;
    const bool hasId3v1 = out.layout.audioEnd + 128 <= bytes.size() && bytes.substr(bytes.size() - 128, 3) == "TAG";
    TagWriteRequest r = withoutUnchanged(edited, request);
    if (hasId3v1)
        r = withoutId3v1Values(r, bytes.substr(bytes.size() - 128), [&](std::string_view id) {
            return std::any_of(edited.frames.begin(), edited.frames.end(), [&](const RawFrame& f) { return f.id == id; });
        });
    applyTagWrite(edited, r);

    if (hasId3v1 && !r.strip && touchesId3v1Fields(r)) {
        const std::string_view oldV1 = bytes.substr(bytes.size() - 128);
        const std::string newV1 = updatedId3v1(oldV1, r);
        if (newV1 != oldV1)
            out.id3v1 = newV1;
    }
    if (r.isEmpty() && out.id3v1.empty()) {
        out.tag = std::string(oldTag); // nothing to change: the file stays as it is
        out.status = RenderStatus::Ok;
        return out;
    }
    const std::string lost = joinedIds(edited);
    if (!lost.empty())
        return refused(out, RenderStatus::NoV23Counterpart, lost);
    if (edited.frames.empty()) {
        out.status = RenderStatus::Ok; // no frame left: the file keeps no ID3v2 tag
        return out;
    }
    // The tag keeps its size where the new frames fit, so that most writes move nothing.
    std::string rendered = renderRawTag(edited, 0);
    if (!rendered.empty() && rendered.size() > oldTag.size())
        rendered = renderRawTag(edited, rendered.size() + kPaddingWhenGrowing);
    else if (!rendered.empty())
        rendered = renderRawTag(edited, oldTag.size());
    if (rendered.empty() || !keepsEveryFrame(old, edited, rendered, r))
        return refused(out, RenderStatus::WouldLoseFrames);
    out.tag = std::move(rendered);
    out.status = RenderStatus::Ok;
    return out;
}

Mp3Layout readMp3Layout(const std::string& nativePath, bool& readable)
{
    MappedFile file;
    readable = file.open(nativePath);
    return readable ? mp3LayoutOf(file.bytes()) : Mp3Layout();
}

} // namespace rh
