// The id3lib back end of TagView: ID3v2.2/2.3 tags, and ID3v1/Lyrics3 of files without ID3v2.
#include "core/audio/CommentChoice.h"
#include "core/audio/Id3File.h"
#include "core/audio/Id3Iterators.h"
#include "core/audio/Id3Text.h"
#include "core/audio/PrivateFrame.h"
#include "core/audio/TagView.h"
#include "core/base/TextHelpers.h"

#include <id3/tag.h>

namespace rh {
namespace {

// Returns the text of the frame Find reaches and reports through found whether any frame was
// reached.
std::string findText(ID3_Tag& tag, ID3_FrameID id, bool* found = nullptr)
{
    // Find() continues after the frame found last and wraps around: the lookups below run in
    // a fixed order so that duplicate frames resolve the same way every time.
    const ID3_Frame* frame = tag.Find(id);
    if (found)
        *found = frame != nullptr;
    return id3FrameText(frame);
}

// Empty text maps to -1, the "not set" value for track and year.
int numberOf(const std::string& text)
{
    return text.empty() ? -1 : leadingNumber(text);
}

} // namespace

void collectWithId3lib(Id3File& file, TagView& view, bool withPictureData)
{
    ID3_Tag& tag = file.tag();
    AudioFields& t = view.texts;
    // Changing the order of these lookups can change which duplicate frame each lookup resolves
    // to.
    t.album = findText(tag, ID3FID_ALBUM);
    t.interpret = findText(tag, ID3FID_LEADARTIST);
    t.kommentar = findText(tag, ID3FID_COMMENT);
    t.titel = findText(tag, ID3FID_TITLE);
    t.track = numberOf(findText(tag, ID3FID_TRACKNUM));
    t.jahr = numberOf(findText(tag, ID3FID_YEAR));
    t.komponist = findText(tag, ID3FID_COMPOSER);
    t.rechtevermerk = findText(tag, ID3FID_COPYRIGHT);
    t.kodiertVon = findText(tag, ID3FID_ENCODEDBY);
    t.origInterpret = findText(tag, ID3FID_ORIGARTIST);
    t.url = findText(tag, ID3FID_WWWUSER);
    // hasTcon becomes true when a content type frame exists, even if its text is empty.
    t.genre = findText(tag, ID3FID_CONTENTTYPE, &view.hasTcon);

    // One walk over all frames for the private frame, pictures, lyrics and the summary.
    Id3TagIterator it(tag.CreateIterator());
    // Only the first private frame with the program's owner is parsed. Later ones are ignored.
    bool privateSeen = false;
    std::vector<std::string> commentDescriptions, commentTexts;
    for (const ID3_Frame* frame = it->GetNext(); frame; frame = it->GetNext()) {
        // Every frame is counted, including frame types the switch ignores.
        ++view.frameCount;
        switch (frame->GetID()) {
        case ID3FID_COMMENT:
            // Descriptions and texts are pushed together, so the same index refers to the same
            // comment frame.
            commentDescriptions.push_back(id3FieldText(frame->GetField(ID3FN_DESCRIPTION)));
            commentTexts.push_back(id3FrameText(frame));
            break;
        case ID3FID_PRIVATE:
            if (!privateSeen && id3FieldText(frame->GetField(ID3FN_OWNER)) == kPrivateOwner) {
                privateSeen = true;
                parsePrivateFrame(id3FieldData(frame->GetField(ID3FN_DATA)), t);
            }
            break;
        case ID3FID_PICTURE: {
            EmbeddedPicture p;
            p.mime = id3FieldText(frame->GetField(ID3FN_MIMETYPE));
            p.description = id3FieldText(frame->GetField(ID3FN_DESCRIPTION));
            const ID3_Field* type = frame->GetField(ID3FN_PICTURETYPE);
            // A missing picture type field gives type 0, and a missing data field gives size 0.
            p.type = type ? static_cast<int>(type->Get()) : 0;
            const ID3_Field* data = frame->GetField(ID3FN_DATA);
            // The size is recorded even when the picture bytes themselves are not copied.
            p.size = data ? data->Size() : 0;
            if (withPictureData)
                p.data = id3FieldData(data);
            view.pictures.push_back(std::move(p));
            break;
        }
        case ID3FID_UNSYNCEDLYRICS:
            view.lyrics.push_back(id3FieldText(frame->GetField(ID3FN_TEXT)));
            break;
        case ID3FID_CDID:
            view.hasMcdi = true;
            break;
        case ID3FID_UNIQUEFILEID:
            view.hasUfid = true;
            break;
        default:
            break;
        }
    }
    // The comment found by Find is overridden only when the preferred index names one of the
    // collected comment frames.
    const size_t comment = preferredComment(commentDescriptions);
    if (comment < commentTexts.size())
        t.kommentar = commentTexts[comment];
}

} // namespace rh
