#include "core/tagwrite/TagRender.h"

#include "core/audio/Id3File.h"
#include "core/base/MappedFile.h"
#include "core/tagwrite/TagEditorId3lib.h"
#include "core/tagwrite/TagEditorTagLib.h"
#include "core/tagwrite/TagFrameIds.h"

#include <algorithm>

namespace rh {
namespace {

constexpr const char* kKeepList[] = {"APIC", "COMM", "PRIV", "TALB", "TIT2", "TPE1", "TCON", "TYER", "TRCK", "USLT"};

// The frames a request may remove or replace.
bool touches(const TagWriteRequest& r, const std::string& id)
{
    if (r.strip && std::find(std::begin(kKeepList), std::end(kKeepList), id) == std::end(kKeepList))
        return true;
    return (id == "TIT2" && r.title) || (id == "TPE1" && r.artist) || (id == "TALB" && r.album)
        || (id == "COMM" && r.comment) || (id == "TCON" && r.genre) || ((id == "TYER" || id == "TDRC") && r.year)
        || (id == "TRCK" && r.track) || (id == "PRIV" && r.hasOwnFields())
        || (id == "APIC" && (r.picture || r.removePictures))
        || (id == "USLT" && (r.removeLyrics || (r.lyrics && !r.lyrics->empty())));
}

// Every plain user text frame of the old tag that the request leaves alone comes back with the
// same texts: TagLib reads a TXXX without description as one whose text is its description.
bool keepsUserTexts(const std::vector<TagFrame>& before, const std::vector<TagFrame>& after,
                    const TagWriteRequest& request)
{
    std::vector<std::vector<std::string>> left;
    for (const TagFrame& f : after)
        if (f.id == "TXXX" && f.plain)
            if (auto texts = userTextsOf(f.data))
                left.push_back(std::move(*texts));
    for (const TagFrame& f : before) {
        if (f.id != "TXXX" || !f.plain || touches(request, f.id))
            continue;
        const auto texts = userTextsOf(f.data);
        if (!texts)
            continue;
        const auto found = std::find(left.begin(), left.end(), *texts);
        if (found == left.end())
            return false;
        left.erase(found);
    }
    return true;
}

// True when the rendered tag holds every frame of the old tag that the request leaves alone
// (same version): id3lib reads frames it does not know (TSO2, TDRC in a v2.3 tag, …) but never
// writes them back, TagLib mangles a TXXX without description. A file without an ID3v2 tag has
// nothing to lose.
bool keepsEveryFrame(std::string_view oldTag, std::string_view rendered, const TagWriteRequest& request)
{
    if (oldTag.empty())
        return true;
    const auto before = framesOf(oldTag);
    const auto after = rendered.empty() ? std::optional<std::vector<TagFrame>>(std::in_place) : framesOf(rendered);
    if (!before || !after || (!rendered.empty() && rendered[3] != oldTag[3]))
        return false;
    std::vector<std::string> left;
    for (const TagFrame& f : *after)
        left.push_back(f.id);
    for (const TagFrame& f : *before) {
        if (touches(request, f.id))
            continue;
        const auto found = std::find(left.begin(), left.end(), f.id);
        if (found == left.end())
            return false;
        left.erase(found);
    }
    return keepsUserTexts(*before, *after, request);
}

} // namespace

TagRendering renderTag(const std::string& nativePath, const TagWriteRequest& request)
{
    TagRendering out;
    Id3File file;
    if (!file.open(nativePath))
        return out;
    out.layout = mp3LayoutOf(file.bytes());
    if (!out.layout.isMpeg) {
        out.status = RenderStatus::NotMpeg;
        return out;
    }
    const std::string_view oldTag = file.bytes().substr(0, out.layout.audioStart);
    if (!file.isId3v24()) {
        TagEditorId3lib editor(file.tag());
        applyTagWrite(editor, request);
        out.tag = editor.render();
        if (keepsEveryFrame(oldTag, out.tag, request)) {
            out.status = RenderStatus::Ok;
            return out;
        }
    }
    // id3lib cannot read ID3v2.4 (it would write the tag back empty): TagLib keeps it v2.4. A
    // v2.2/2.3 tag that id3lib would not render whole goes through TagLib as well, as v2.3.
    TagEditorTagLib editor(oldTag, file.isId3v24() ? 4 : 3);
    if (!editor.isValid()) {
        out.status = RenderStatus::BadTag;
        return out;
    }
    applyTagWrite(editor, request);
    out.tag = editor.render();
    const bool comparable = file.hasId3v2() && oldTag.size() > 3 && oldTag[3] != 2 && frameIdsOf(oldTag);
    out.status = comparable && !keepsEveryFrame(oldTag, out.tag, request)
               ? RenderStatus::WouldLoseFrames : RenderStatus::Ok;
    return out;
}

Mp3Layout readMp3Layout(const std::string& nativePath, bool& readable)
{
    MappedFile file;
    readable = file.open(nativePath);
    return readable ? mp3LayoutOf(file.bytes()) : Mp3Layout();
}

} // namespace rh
