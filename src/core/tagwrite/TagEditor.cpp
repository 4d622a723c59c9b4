#include "core/tagwrite/TagEditor.h"

#include "core/audio/AudioFields.h"
#include "core/audio/PrivateFrame.h"
#include "core/base/Text.h"

namespace rh {

bool fitsLatin1Frame(std::string_view utf8)
{
    if (!isValidUtf8(utf8))
        return false;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, pos);
        if (cp > 0xFF || (cp >= 0x80 && cp <= 0x9F))
            return false;
    }
    return true;
}

void applyTagWrite(TagEditor& tag, const TagWriteRequest& r)
{
    if (r.hasOwnFields()) {
        AudioFields own;
        if (const auto old = tag.ownPrivateData())
            parsePrivateFrame(*old, own);
        for (int i = 0; i < 8; ++i)
            if (r.own[static_cast<size_t>(i)])
                *ownField(own, i) = *r.own[static_cast<size_t>(i)];
        tag.setOwnPrivateData(buildPrivateFrame(own));
    }
    if (r.album)
        tag.setText(TextFrame::Album, *r.album);
    if (r.artist)
        tag.setText(TextFrame::Artist, *r.artist);
    if (r.title)
        tag.setText(TextFrame::Title, *r.title);
    if (r.comment)
        tag.setComment(*r.comment);
    if (r.genre)
        tag.setText(TextFrame::Genre, *r.genre);
    if (r.year)
        tag.setText(TextFrame::Year, *r.year < 0 ? std::string() : std::to_string(*r.year));
    if (r.track)
        tag.setText(TextFrame::Track, *r.track <= 0 ? std::string() : std::to_string(*r.track));
    if (r.removePictures || r.picture)
        tag.removePictures();
    if (r.picture)
        tag.addPicture(*r.picture);
    if (r.removeLyrics)
        tag.removeLyrics();
    if (r.lyrics && !r.lyrics->empty())
        tag.setLyrics(*r.lyrics);
    if (r.strip)
        tag.keepListOnly();
}

} // namespace rh
