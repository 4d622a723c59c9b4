/*
 * Edits an id3lib tag in place for TagEditor. Each setter first deletes every existing frame of
 * its kind and then attaches one new frame; setText and setComment attach nothing for empty text.
 * keepListOnly deletes every frame whose ID is outside kKeepList, and render turns what remains
 * into ID3v2.3 bytes through an in-memory writer. Text fields are written as ISO-8859-1 when
 * fitsLatin1Frame allows, else as UTF-16, with the frame and field encodings set to match. A frame
 * taken out of the tag is deleted through the pointer RemoveFrame returns.
 */
#include "core/tagwrite/TagEditorId3lib.h"

#include "core/audio/Id3Iterators.h"
#include "core/audio/Id3Text.h"
#include "core/audio/PrivateFrame.h"
#include "core/base/Text.h"

#include <id3/tag.h>
#include <id3/writer.h>

#include <algorithm>
#include <vector>

namespace rh {
namespace {

ID3_FrameID frameIdOf(TextFrame kind)
{
    // Maps each TextFrame kind to its id3lib frame ID, which setText then clears and rewrites.
    switch (kind) {
    case TextFrame::Title: return ID3FID_TITLE;
    case TextFrame::Artist: return ID3FID_LEADARTIST;
    case TextFrame::Album: return ID3FID_ALBUM;
    case TextFrame::Genre: return ID3FID_CONTENTTYPE;
    case TextFrame::Year: return ID3FID_YEAR;
    case TextFrame::Track: return ID3FID_TRACKNUM;
    }
    // Reached only for a value outside the enumerators.
    return ID3FID_NOFRAME;
}

// Frame IDs that keepListOnly leaves in the tag; every other frame is deleted.
constexpr ID3_FrameID kKeepList[] = {ID3FID_PICTURE, ID3FID_COMMENT,    ID3FID_PRIVATE,     ID3FID_ALBUM,
                                     ID3FID_TITLE,   ID3FID_LEADARTIST, ID3FID_CONTENTTYPE, ID3FID_YEAR,
                                     ID3FID_TRACKNUM, ID3FID_UNSYNCEDLYRICS};

// Texts go as ISO-8859-1 where they fit, else as UTF-16 with a byte order mark. id3lib wants
// the UTF-16 units in big-endian byte order in memory, and the frame's encoding field and the
// text field's own encoding set alike (else it converts the text, losing bit 7).
bool wantsUnicode(const std::string& text)
{
    // A text that does not fit an ISO-8859-1 frame is written as UTF-16 instead.
    return !fitsLatin1Frame(text);
}

void setEncoding(ID3_Frame& frame, bool unicode)
{
    // Frames without a text-encoding field are left as they are.
    if (ID3_Field* enc = frame.GetField(ID3FN_TEXTENC))
        enc->Set(unicode ? ID3TE_UTF16 : ID3TE_ISO8859_1);
}

void setFieldText(ID3_Frame& frame, ID3_FieldID id, const std::string& text, bool unicode)
{
    // A frame type without this field gets no text and no error.
    ID3_Field* field = frame.GetField(id);
    if (!field)
        return;
    if (!unicode) {
        field->SetEncoding(ID3TE_ISO8859_1);
        // The UTF-8 input is converted to single bytes before id3lib sees it.
        field->Set(utf8ToCp1252(text).c_str());
        return;
    }
    field->SetEncoding(ID3TE_UTF16);
    std::vector<unicode_t> units;
    for (char16_t u : utf8ToUtf16(text)) {
        const auto value = static_cast<uint16_t>(u);
        // Swaps the two bytes of each unit, so 0x00E9 becomes 0xE900, which a little-endian host
        // stores as the bytes 00 E9 (big-endian).
        units.push_back(static_cast<unicode_t>((value >> 8) | (value << 8)));
    }
    // Set takes a pointer with no length, so the units need a terminating zero.
    units.push_back(0);
    field->Set(units.data());
}

void removeAll(ID3_Tag& tag, ID3_FrameID id)
{
    // Find is repeated until it returns null, so every frame with this ID goes, not only the
    // first.
    while (ID3_Frame* frame = tag.Find(id))
        delete tag.RemoveFrame(frame);
}

std::vector<ID3_Frame*> framesOf(ID3_Tag& tag, ID3_FrameID id)
{
    std::vector<ID3_Frame*> frames;
    // Wraps the iterator that CreateIterator returns; the loop ends when GetNext yields null.
    Id3TagIterator it(tag.CreateIterator());
    for (ID3_Frame* frame = it->GetNext(); frame; frame = it->GetNext())
        if (frame->GetID() == id)
            frames.push_back(frame);
    // The frames are gathered into a vector first, so callers can remove them without walking the
    // tag while it changes.
    return frames;
}

bool isOwnPrivate(const ID3_Frame* frame)
{
    // A private frame counts as this program's own when its owner text equals kPrivateOwner.
    return id3FieldText(frame->GetField(ID3FN_OWNER)) == kPrivateOwner;
}

void setBinary(ID3_Frame& frame, const std::string& data)
{
    // The length is passed explicitly, so zero bytes inside the data are kept.
    if (ID3_Field* field = frame.GetField(ID3FN_DATA))
        field->Set(reinterpret_cast<const uchar*>(data.data()), data.size());
}

// Collects what id3lib renders, however much it is.
class StringWriter final : public ID3_Writer {
public:
    void close() override {}
    void flush() override {}
    // The write position is the number of bytes collected so far.
    pos_type getCur() override { return static_cast<pos_type>(bytes.size()); }
    using ID3_Writer::writeChars;
    size_type writeChars(const char_type buf[], size_type len) override
    {
        bytes.append(reinterpret_cast<const char*>(buf), len);
        // Reports every byte as accepted, so rendering never falls short.
        return len;
    }
    std::string bytes;
};

} // namespace

void TagEditorId3lib::setText(TextFrame kind, const std::string& text)
{
    const ID3_FrameID id = frameIdOf(kind);
    // Removing comes before the empty check, so an empty text clears the field.
    removeAll(m_tag, id);
    if (text.empty())
        return;
    auto* frame = new ID3_Frame(id);
    const bool unicode = wantsUnicode(text);
    setEncoding(*frame, unicode);
    setFieldText(*frame, ID3FN_TEXT, text, unicode);
    m_tag.AttachFrame(frame);
}

void TagEditorId3lib::setComment(const std::string& text)
{
    removeAll(m_tag, ID3FID_COMMENT);
    if (text.empty())
        return;
    auto* frame = new ID3_Frame(ID3FID_COMMENT);
    const bool unicode = wantsUnicode(text);
    setEncoding(*frame, unicode);
    if (ID3_Field* lang = frame->GetField(ID3FN_LANGUAGE))
        lang->Set("ger");
    // The description is set to kPrivateOwner, the same mark that identifies the program's own
    // private frame.
    setFieldText(*frame, ID3FN_DESCRIPTION, kPrivateOwner, unicode);
    setFieldText(*frame, ID3FN_TEXT, text, unicode);
    m_tag.AttachFrame(frame);
}

std::optional<std::string> TagEditorId3lib::ownPrivateData()
{
    // Returns the data of the first private frame whose owner matches; other owners' frames are
    // ignored.
    for (ID3_Frame* frame : framesOf(m_tag, ID3FID_PRIVATE))
        if (isOwnPrivate(frame))
            return id3FieldData(frame->GetField(ID3FN_DATA));
    return std::nullopt;
}

void TagEditorId3lib::setOwnPrivateData(const std::string& data)
{
    // Only frames with the program's own owner are replaced; private frames of other owners stay.
    for (ID3_Frame* frame : framesOf(m_tag, ID3FID_PRIVATE))
        if (isOwnPrivate(frame))
            delete m_tag.RemoveFrame(frame);
    auto* frame = new ID3_Frame(ID3FID_PRIVATE);
    if (ID3_Field* owner = frame->GetField(ID3FN_OWNER))
        owner->Set(kPrivateOwner);
    setBinary(*frame, data);
    m_tag.AttachFrame(frame);
}

void TagEditorId3lib::removePictures()
{
    removeAll(m_tag, ID3FID_PICTURE);
}

void TagEditorId3lib::addPicture(const PictureData& picture)
{
    auto* frame = new ID3_Frame(ID3FID_PICTURE);
    // The encoding follows the description, the only text field of the picture frame.
    const bool unicode = wantsUnicode(picture.description);
    setEncoding(*frame, unicode);
    if (ID3_Field* mime = frame->GetField(ID3FN_MIMETYPE))
        mime->Set(picture.mime.c_str());
    if (ID3_Field* type = frame->GetField(ID3FN_PICTURETYPE))
        type->Set(static_cast<uint32>(ID3PT_OTHER));
    setFieldText(*frame, ID3FN_DESCRIPTION, picture.description, unicode);
    setBinary(*frame, picture.bytes);
    m_tag.AttachFrame(frame);
}

void TagEditorId3lib::removeLyrics()
{
    removeAll(m_tag, ID3FID_UNSYNCEDLYRICS);
}

void TagEditorId3lib::setLyrics(const std::string& text)
{
    // Unlike setText, no empty check follows, so a frame is attached even for empty lyrics.
    removeLyrics();
    auto* frame = new ID3_Frame(ID3FID_UNSYNCEDLYRICS);
    const bool unicode = wantsUnicode(text);
    setEncoding(*frame, unicode);
    if (ID3_Field* lang = frame->GetField(ID3FN_LANGUAGE))
        lang->Set("");
    setFieldText(*frame, ID3FN_DESCRIPTION, "", unicode);
    setFieldText(*frame, ID3FN_TEXT, text, unicode);
    m_tag.AttachFrame(frame);
}

void TagEditorId3lib::keepListOnly()
{
    // Doomed frames are collected first and removed after the walk, so the tag is not changed
    // while it is iterated.
    std::vector<ID3_Frame*> doomed;
    Id3TagIterator it(m_tag.CreateIterator());
    for (ID3_Frame* frame = it->GetNext(); frame; frame = it->GetNext())
        if (std::find(std::begin(kKeepList), std::end(kKeepList), frame->GetID()) == std::end(kKeepList))
            doomed.push_back(frame);
    for (ID3_Frame* frame : doomed)
        delete m_tag.RemoveFrame(frame);
}

std::string TagEditorId3lib::render()
{
    // Spec and unsynchronisation are set on every render, so whatever the tag held before, the
    // output is ID3v2.3 without unsynchronisation.
    m_tag.SetSpec(ID3V2_3_0);
    m_tag.SetUnsync(false);
    // With no frames left, the empty result tells the caller to write no tag.
    if (m_tag.NumFrames() == 0)
        return {};
    StringWriter out;
    // Renders only the ID3v2 part into the string writer, whose bytes are then moved out.
    m_tag.Render(out, ID3TT_ID3V2);
    return std::move(out.bytes);
}

} // namespace rh
