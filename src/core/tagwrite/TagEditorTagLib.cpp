/*
 * Edits an ID3v2 tag given as bytes through TagLib. Parts copies the bytes into a ByteVector,
 * wraps it in a memory stream and opens that stream as an MPEG file, whose ID3v2 tag the setters
 * then change. Each setter removes the frames of its kind before adding one new frame; render
 * writes ID3v2.3 or ID3v2.4 according to the version passed to the constructor. Every method after
 * the constructor uses the tag pointer without checking it, so isValid must be true before they
 * are called.
 */
#include "core/tagwrite/TagEditorTagLib.h"

#include "core/audio/PrivateFrame.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/privateframe.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

#include <algorithm>
#include <vector>

namespace rh {
namespace {

using TagLib::ByteVector;
using TagLib::String;
namespace ID3v2 = TagLib::ID3v2;

// Maps each TextFrame kind to its four-letter ID; setText removes and re-adds frames under this
// ID.
const char* frameIdOf(TextFrame kind)
{
    switch (kind) {
    case TextFrame::Title: return "TIT2";
    case TextFrame::Artist: return "TPE1";
    case TextFrame::Album: return "TALB";
    case TextFrame::Genre: return "TCON";
    case TextFrame::Year: return "TDRC"; // TagLib holds every tag as ID3v2.4 (TYER comes back on a v2.3 render)
    case TextFrame::Track: return "TRCK";
    }
    return "";
}

// TDRC and TYER are both kept, because a year may be held under either.
constexpr const char* kKeepList[] = {"APIC", "COMM", "PRIV", "TALB", "TIT2", "TPE1", "TCON", "TDRC", "TYER", "TRCK", "USLT"};

String textOf(const std::string& utf8)
{
    // The input is taken as UTF-8 when building TagLib strings.
    return String(utf8, String::UTF8);
}

// ISO-8859-1 where the text fits, else UTF-16 with a byte order mark.
String::Type encodingOf(const std::string& text)
{
    return fitsLatin1Frame(text) ? String::Latin1 : String::UTF16;
}

ByteVector bytesOf(const std::string& data)
{
    // Copies the bytes with an explicit length, so zero bytes inside the data are kept.
    return ByteVector(data.data(), static_cast<unsigned int>(data.size()));
}

bool isOwnPrivate(const ID3v2::Frame* frame)
{
    const auto* priv = dynamic_cast<const ID3v2::PrivateFrame*>(frame);
    // The dynamic_cast rejects frames of any other class; to8Bit(true) gives the owner as UTF-8
    // for the comparison.
    return priv && priv->owner().to8Bit(true) == kPrivateOwner;
}

} // namespace

struct TagEditorTagLib::Parts {
    // bytes, stream and file are declared in this order, so each is built after what it refers to:
    // the stream reads bytes, and the file reads the stream.
    explicit Parts(std::string_view tag)
        : bytes(tag.data(), static_cast<unsigned int>(tag.size())), stream(bytes),
          file(&stream, ID3v2::FrameFactory::instance(), false)
    {
    }
    ByteVector bytes;
    TagLib::ByteVectorStream stream;
    TagLib::MPEG::File file;
    ID3v2::Tag* tag = nullptr;
    // Stays 4 only until the constructor stores the caller's version.
    int version = 4;
};

TagEditorTagLib::TagEditorTagLib(std::string_view tagBytes, int version) : m(std::make_unique<Parts>(tagBytes))
{
    m->version = version;
    // ID3v2Tag(false) does not create a tag, so a file without one leaves tag null and isValid
    // false.
    m->tag = m->file.isValid() ? m->file.ID3v2Tag(false) : nullptr;
}

TagEditorTagLib::~TagEditorTagLib() = default;

bool TagEditorTagLib::isValid() const
{
    return m->tag != nullptr;
}

void TagEditorTagLib::setText(TextFrame kind, const std::string& text)
{
    const char* id = frameIdOf(kind);
    m->tag->removeFrames(id);
    if (kind == TextFrame::Year)
        m->tag->removeFrames("TYER"); // a v2.3 leftover would contradict the new year
    if (text.empty())
        return;
    auto* frame = new ID3v2::TextIdentificationFrame(id, encodingOf(text));
    frame->setText(textOf(text));
    m->tag->addFrame(frame);
}

void TagEditorTagLib::setComment(const std::string& text)
{
    m->tag->removeFrames("COMM");
    if (text.empty())
        return;
    auto* frame = new ID3v2::CommentsFrame(encodingOf(text));
    frame->setLanguage("ger");
    frame->setDescription(kPrivateOwner);
    frame->setText(textOf(text));
    m->tag->addFrame(frame);
}

std::optional<std::string> TagEditorTagLib::ownPrivateData()
{
    for (const ID3v2::Frame* frame : m->tag->frameList("PRIV"))
        if (isOwnPrivate(frame)) {
            // isOwnPrivate has already confirmed through dynamic_cast that this is a PrivateFrame.
            const ByteVector d = static_cast<const ID3v2::PrivateFrame*>(frame)->data();
            return std::string(d.data(), d.size());
        }
    return std::nullopt;
}

void TagEditorTagLib::setOwnPrivateData(const std::string& data)
{
    // The list is held as its own value, so removing frames from the tag does not disturb this
    // loop.
    const ID3v2::FrameList privs = m->tag->frameList("PRIV");
    for (ID3v2::Frame* frame : privs)
        if (isOwnPrivate(frame))
            m->tag->removeFrame(frame, true);
    auto* frame = new ID3v2::PrivateFrame();
    // The owner mark is what ownPrivateData and the next setOwnPrivateData look for.
    frame->setOwner(kPrivateOwner);
    frame->setData(bytesOf(data));
    m->tag->addFrame(frame);
}

void TagEditorTagLib::removePictures()
{
    m->tag->removeFrames("APIC");
}

void TagEditorTagLib::addPicture(const PictureData& picture)
{
    auto* frame = new ID3v2::AttachedPictureFrame();
    // The encoding follows the description, the only free text of the picture.
    frame->setTextEncoding(encodingOf(picture.description));
    frame->setMimeType(textOf(picture.mime));
    // Every added picture gets the type Other.
    frame->setType(ID3v2::AttachedPictureFrame::Other);
    frame->setDescription(textOf(picture.description));
    frame->setPicture(bytesOf(picture.bytes));
    m->tag->addFrame(frame);
}

void TagEditorTagLib::removeLyrics()
{
    m->tag->removeFrames("USLT");
}

void TagEditorTagLib::setLyrics(const std::string& text)
{
    // No empty check follows, so even empty lyrics leave one USLT frame.
    removeLyrics();
    auto* frame = new ID3v2::UnsynchronizedLyricsFrame(encodingOf(text));
    frame->setText(textOf(text));
    m->tag->addFrame(frame);
}

void TagEditorTagLib::keepListOnly()
{
    std::vector<ID3v2::Frame*> doomed;
    for (ID3v2::Frame* frame : m->tag->frameList()) {
        const ByteVector id = frame->frameID();
        // Frame IDs are compared as strings against kKeepList.
        const std::string name(id.data(), id.size());
        if (std::find(std::begin(kKeepList), std::end(kKeepList), name) == std::end(kKeepList))
            doomed.push_back(frame);
    }
    // Removal waits until the walk over frameList is done.
    for (ID3v2::Frame* frame : doomed)
        m->tag->removeFrame(frame, true);
}

std::string TagEditorTagLib::render()
{
    // With no frames left, the empty result tells the caller to write no tag.
    if (m->tag->frameList().isEmpty())
        return {};
    // Any version other than 3 renders as ID3v2.4.
    const ByteVector out = m->tag->render(m->version == 3 ? ID3v2::v3 : ID3v2::v4);
    return std::string(out.data(), out.size());
}

} // namespace rh
