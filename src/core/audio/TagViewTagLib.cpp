// The TagLib back end of TagView: ID3v2.4 tags, which id3lib cannot read, and tags with a
// compressed frame, on which it crashes. Only the tag's own bytes are handed to TagLib; the
// MPEG data stays with id3lib.
#include "core/audio/CommentChoice.h"
#include "core/audio/PrivateFrame.h"
#include "core/audio/TagView.h"
#include "core/base/TextHelpers.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/privateframe.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/urllinkframe.h>

namespace rh {
namespace {

// to8Bit(true) gives UTF-8; without the flag TagLib would give Latin-1.
std::string utf8(const TagLib::String& s)
{
    return s.to8Bit(true);
}

// Returns nullptr both when the ID is absent and when its frame list is empty, so callers test one
// case.
const TagLib::ID3v2::Frame* first(const TagLib::ID3v2::FrameListMap& map, const char* id)
{
    const auto it = map.find(id);
    return it == map.end() || it->second.isEmpty() ? nullptr : it->second.front();
}

// The text is picked by frame class: the first field of a text frame (later values of a
// multi-value frame are dropped), the text of a comment, the URL of a user URL frame, otherwise
// the generic toString. found reports that the frame exists, even when its text is empty.
std::string textOf(const TagLib::ID3v2::FrameListMap& map, const char* id, bool* found = nullptr)
{
    const auto* frame = first(map, id);
    if (found)
        *found = frame != nullptr;
    if (!frame)
        return {};
    if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame)) {
        const TagLib::StringList values = text->fieldList();
        return values.isEmpty() ? std::string() : utf8(values.front());
    }
    if (const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame))
        return utf8(comment->text());
    if (const auto* url = dynamic_cast<const TagLib::ID3v2::UserUrlLinkFrame*>(frame))
        return utf8(url->url());
    return utf8(frame->toString());
}

// -1 marks an absent or empty value; other text goes to leadingNumber.
int numberOf(const std::string& text)
{
    return text.empty() ? -1 : leadingNumber(text);
}

} // namespace

void collectWithTagLib(std::string_view fileBytes, size_t tagSize, TagView& view, bool withPictureData)
{
    // The min keeps the copy inside the given bytes when tagSize claims more than is there.
    const size_t size = std::min(tagSize, fileBytes.size());
    TagLib::ByteVector bytes(fileBytes.data(), static_cast<unsigned int>(size));
    TagLib::ByteVectorStream stream(bytes);
    // false means no audio properties are read: the stream holds only the tag bytes.
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    // ID3v2Tag(false) does not create a tag, so a file without one leaves the view untouched.
    TagLib::ID3v2::Tag* tag = file.isValid() ? file.ID3v2Tag(false) : nullptr;
    if (!tag)
        return;
    const auto& map = tag->frameListMap();
    AudioFields& t = view.texts;
    t.titel = textOf(map, "TIT2");
    t.interpret = textOf(map, "TPE1");
    t.album = textOf(map, "TALB");
    t.kommentar = textOf(map, "COMM");
    t.track = numberOf(textOf(map, "TRCK"));
    // TDRC is tried first. TYER is used only when TDRC is absent or empty and numberOf gave -1.
    t.jahr = numberOf(textOf(map, "TDRC"));
    if (t.jahr == -1)
        t.jahr = numberOf(textOf(map, "TYER"));
    // hasTcon records that TCON is present even when its text is empty.
    t.genre = textOf(map, "TCON", &view.hasTcon);
    t.komponist = textOf(map, "TCOM");
    t.rechtevermerk = textOf(map, "TCOP");
    t.kodiertVon = textOf(map, "TENC");
    t.origInterpret = textOf(map, "TOPE");
    t.url = textOf(map, "WXXX");

    std::vector<std::string> commentDescriptions, commentTexts;
    for (const TagLib::ID3v2::Frame* frame : tag->frameList("COMM")) {
        if (const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame)) {
            commentDescriptions.push_back(utf8(comment->description()));
            commentTexts.push_back(utf8(comment->text()));
        }
    }
    // If preferredComment returns an index outside the list, for example when there is no COMM
    // frame and both vectors are empty, kommentar keeps the first COMM text set above.
    const size_t comment = preferredComment(commentDescriptions);
    if (comment < commentTexts.size())
        t.kommentar = commentTexts[comment];

    // Only the first PRIV frame with the expected owner is parsed. PRIV frames with other owners
    // do not set the flag, so they never block a later matching one.
    bool privateSeen = false;
    for (const TagLib::ID3v2::Frame* frame : tag->frameList()) {
        // Every frame is counted, handled or not. The count is added to the view's existing value.
        ++view.frameCount;
        const TagLib::ByteVector id = frame->frameID();
        if (id == "PRIV" && !privateSeen) {
            const auto* priv = dynamic_cast<const TagLib::ID3v2::PrivateFrame*>(frame);
            if (priv && utf8(priv->owner()) == kPrivateOwner) {
                privateSeen = true;
                const TagLib::ByteVector d = priv->data();
                parsePrivateFrame(std::string_view(d.data(), d.size()), t);
            }
        } else if (id == "APIC") {
            if (const auto* pic = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame)) {
                EmbeddedPicture p;
                p.mime = utf8(pic->mimeType());
                p.description = utf8(pic->description());
                p.type = static_cast<int>(pic->type());
                const TagLib::ByteVector d = pic->picture();
                // The size is recorded even when the data is not copied, so a caller can test a
                // picture without its bytes.
                p.size = d.size();
                if (withPictureData)
                    p.data.assign(d.data(), d.size());
                view.pictures.push_back(std::move(p));
            }
        } else if (id == "USLT") {
            if (const auto* lyr = dynamic_cast<const TagLib::ID3v2::UnsynchronizedLyricsFrame*>(frame))
                view.lyrics.push_back(utf8(lyr->text()));
        } else if (id == "MCDI") {
            // MCDI and UFID frames only set presence flags; their content is not read.
            view.hasMcdi = true;
        } else if (id == "UFID") {
            view.hasUfid = true;
        }
    }
}

} // namespace rh
