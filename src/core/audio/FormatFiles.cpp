/*
 * Reads FLAC, Ogg Vorbis, Opus and AIFF files with TagLib into a FormatFile. readFormatFile resets
 * the output, refuses anything but an existing regular file with a known extension, records the
 * size and hands the path to the reader of its kind. The Vorbis-comment readers fill the technical
 * fields, copy every comment as a key/value pair and every picture, and only then derive the
 * record fields and lyrics from those pairs. The AIFF reader instead parses its ID3v2 chunk the
 * way an MP3 tag is parsed.
 */
#include "core/audio/FormatFiles.h"

#include "core/audio/ShellInfo.h"
#include "core/base/PathText.h"
#include "core/base/Text.h"

#include <taglib/aifffile.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/opusfile.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>
#include <climits>
#include <sys/stat.h>

namespace rh {
namespace {

std::string utf8(const TagLib::String& s)
{
    return s.to8Bit(true);
}

void takeProperties(const TagLib::AudioProperties* p, AudioFields& f)
{
    if (!p)
        return;
    // Non-positive values become -1 and large ones are capped at INT_MAX. Length is cut to whole
    // seconds: 2999 ms gives 2, while 800 ms gives 0 and so -1.
    const auto positive = [](long long v) { return v > 0 ? static_cast<int32_t>(std::min<long long>(v, INT_MAX)) : -1; };
    f.laenge = positive(p->lengthInMilliseconds() / 1000);
    f.bitRate = positive(p->bitrate());
    f.sampleRate = positive(p->sampleRate());
    // A channel count of zero leaves kanal as it was.
    if (p->channels() > 0)
        f.kanal = CShellInfo::channelText(p->channels());
}

void takeXiph(TagLib::Ogg::XiphComment* xiph, FormatFile& out, bool withPictureData)
{
    if (!xiph)
        return;
    // A field with several values gives one pair per value, with the key repeated.
    for (const auto& [key, values] : xiph->fieldListMap())
        for (const TagLib::String& v : values)
            out.comments.emplace_back(utf8(key), utf8(v));
    for (const TagLib::FLAC::Picture* pic : xiph->pictureList()) {
        EmbeddedPicture p;
        p.mime = utf8(pic->mimeType());
        p.description = utf8(pic->description());
        p.type = static_cast<int>(pic->type());
        p.size = pic->data().size();
        // Mime type, description, type and size are always kept; the picture bytes are kept only
        // when asked for.
        if (withPictureData)
            p.data.assign(pic->data().data(), pic->data().size());
        out.pictures.push_back(std::move(p));
    }
}

void takeFlacPictures(TagLib::FLAC::File& file, FormatFile& out, bool withPictureData)
{
    // These are FLAC PICTURE blocks, separate from any pictures in the Xiph comment; both kinds
    // are appended.
    for (const TagLib::FLAC::Picture* pic : file.pictureList()) {
        EmbeddedPicture p;
        p.mime = utf8(pic->mimeType());
        p.description = utf8(pic->description());
        p.type = static_cast<int>(pic->type());
        p.size = pic->data().size();
        if (withPictureData)
            p.data.assign(pic->data().data(), pic->data().size());
        out.pictures.push_back(std::move(p));
    }
}

void finishVorbis(FormatFile& out)
{
    // This must run after all comments are collected, because the fields and lyrics are derived
    // from them.
    applyVorbisComments(out.comments, out.fields);
    out.lyrics = vorbisLyrics(out.comments);
}

std::string bitsText(int bits)
{
    // 16 gives "16 Bit"; an unknown depth of 0 gives an empty text.
    return bits > 0 ? std::to_string(bits) + " Bit" : std::string();
}

bool readFlac(const std::string& path, FormatFile& out, bool withPictureData)
{
    TagLib::FLAC::File file(path.c_str(), true, TagLib::AudioProperties::Average);
    if (!file.isValid())
        return false;
    out.fields.version = "FLAC";
    takeProperties(file.audioProperties(), out.fields);
    if (const auto* p = file.audioProperties())
        out.fields.layer = bitsText(p->bitsPerSample());
    // false: a missing Vorbis comment is not created, so takeXiph gets null and adds nothing.
    takeXiph(file.xiphComment(false), out, withPictureData);
    takeFlacPictures(file, out, withPictureData);
    finishVorbis(out);
    return true;
}

bool readVorbis(const std::string& path, FormatFile& out, bool withPictureData)
{
    TagLib::Ogg::Vorbis::File file(path.c_str(), true, TagLib::AudioProperties::Average);
    if (!file.isValid())
        return false;
    out.fields.version = "Ogg Vorbis";
    takeProperties(file.audioProperties(), out.fields);
    // A stream whose three rates are one is coded at a constant rate; any other is variable.
    if (const auto* p = file.audioProperties()) {
        const bool constant = p->bitrateNominal() > 0 && p->bitrateMinimum() == p->bitrateNominal()
                           && p->bitrateMaximum() == p->bitrateNominal();
        // Example: a nominal, minimum and maximum of 192 kbit/s each give 0; a nominal of 0, or
        // any bound that differs, gives -1.
        out.fields.vbr = constant ? 0 : -1;
    }
    takeXiph(file.tag(), out, withPictureData);
    finishVorbis(out);
    return true;
}

bool readOpus(const std::string& path, FormatFile& out, bool withPictureData)
{
    TagLib::Ogg::Opus::File file(path.c_str(), true, TagLib::AudioProperties::Average);
    if (!file.isValid())
        return false;
    out.fields.version = "Opus";
    takeProperties(file.audioProperties(), out.fields);
    out.fields.vbr = -1; // the encoders' default; the stream does not say
    takeXiph(file.tag(), out, withPictureData);
    finishVorbis(out);
    return true;
}

bool readAiff(const std::string& path, FormatFile& out, bool withPictureData)
{
    TagLib::RIFF::AIFF::File file(path.c_str(), true, TagLib::AudioProperties::Average);
    if (!file.isValid())
        return false;
    out.fields.version = "AIFF";
    takeProperties(file.audioProperties(), out.fields);
    if (const auto* p = file.audioProperties())
        out.fields.layer = bitsText(p->bitsPerSample());
    // Without an ID3v2 tag, the technical fields alone are the result.
    if (!file.hasID3v2Tag() || !file.tag())
        return true;
    // The ID3 chunk is read as an MP3's tag is.
    const TagLib::ByteVector tag = file.tag()->render();
    TagView view;
    collectWithTagLib(std::string_view(tag.data(), tag.size()), tag.size(), view, withPictureData);
    const AudioFields technical = out.fields;
    // view.texts replaces every field, so version, layer, length, bit rate, sample rate and
    // channels are copied back from the values saved just before.
    out.fields = view.texts;
    out.fields.version = technical.version;
    out.fields.layer = technical.layer;
    out.fields.laenge = technical.laenge;
    out.fields.bitRate = technical.bitRate;
    out.fields.sampleRate = technical.sampleRate;
    out.fields.kanal = technical.kanal;
    out.fields.hasId3v2 = true;
    out.pictures = std::move(view.pictures);
    out.lyrics = std::move(view.lyrics);
    // Every frame is also listed as its frame ID paired with its text.
    for (const TagLib::ID3v2::Frame* frame : file.tag()->frameList()) {
        const TagLib::ByteVector id = frame->frameID();
        out.comments.emplace_back(std::string(id.data(), id.size()), utf8(frame->toString()));
    }
    return true;
}

} // namespace

std::optional<FormatKind> formatKindOf(std::string_view path)
{
    const std::string ext = toUpperCodePage(SplitPath::of(path).ext);
    if (ext == ".FLAC")
        return FormatKind::Flac;
    if (ext == ".OGG" || ext == ".OGA")
        return FormatKind::OggVorbis;
    if (ext == ".OPUS")
        return FormatKind::Opus;
    if (ext == ".AIF" || ext == ".AIFF")
        return FormatKind::Aiff;
    return std::nullopt;
}

bool readFormatFile(const std::string& path, FormatFile& out, bool withPictureData)
{
    // The output is reset first, so a file refused by the checks below leaves an empty FormatFile.
    out = FormatFile {};
    // TagLib would wait forever on a pipe that carries an audio file's name.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const auto kind = formatKindOf(path);
    if (!kind)
        return false;
    // Only the low 32 bits of the size are kept: a 5 GiB file (5368709120 bytes) is stored as
    // 1073741824.
    out.fields.dateigroesse = static_cast<int32_t>(static_cast<uint32_t>(st.st_size & 0xFFFFFFFF));
    switch (*kind) {
    case FormatKind::Flac: return readFlac(path, out, withPictureData);
    case FormatKind::OggVorbis: return readVorbis(path, out, withPictureData);
    case FormatKind::Opus: return readOpus(path, out, withPictureData);
    case FormatKind::Aiff: return readAiff(path, out, withPictureData);
    }
    // Reached only for a kind outside the four cases.
    return false;
}

} // namespace rh
