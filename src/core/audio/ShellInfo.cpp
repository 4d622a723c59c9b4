#include "core/audio/ShellInfo.h"

#include "core/audio/MemoryStream.h"
#include "core/audio/Mp4AacChannels.h"
#include "core/base/PathText.h"
#include "core/base/Text.h"

#include <taglib/asffile.h>
#include <taglib/fileref.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/mp4file.h>
#include <taglib/tag.h>

#include <algorithm>
#include <cstdint>
#include <sys/stat.h>

namespace {

constexpr int kObjectTypeMpeg2Audio = 0x69;
constexpr int kObjectTypeMpeg1Audio = 0x6B;

std::optional<std::string> nonEmpty(const TagLib::String& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text.to8Bit(true);
}

std::optional<int> positive(long long value)
{
    if (value <= 0)
        return std::nullopt;
    return static_cast<int>(std::min<long long>(value, INT32_MAX));
}

std::optional<std::string> asfCodecText(const TagLib::ASF::Properties& p)
{
    if (auto name = nonEmpty(p.codecName()))
        return name;
    switch (p.codec()) {
    case TagLib::ASF::Properties::WMA1: return "WMA1";
    case TagLib::ASF::Properties::WMA2: return "WMA2";
    case TagLib::ASF::Properties::WMA9Pro: return "WMA9 Pro";
    case TagLib::ASF::Properties::WMA9Lossless: return "WMA9 Lossless";
    default: return std::nullopt;
    }
}

std::optional<std::string> mp4CodecText(const TagLib::MP4::Properties& p)
{
    switch (p.codec()) {
    case TagLib::MP4::Properties::AAC: return "AAC";
    case TagLib::MP4::Properties::ALAC: return "ALAC";
    default: return std::nullopt;
    }
}

// WMA encoders that know it store "IsVBR"; TagLib's properties have no such flag.
std::optional<int> asfVbr(const TagLib::ASF::Tag& tag)
{
    const auto& attributes = tag.attributeListMap();
    if (!attributes.contains("IsVBR") || attributes["IsVBR"].isEmpty())
        return std::nullopt;
    const TagLib::ASF::Attribute& a = attributes["IsVBR"].front();
    switch (a.type()) {
    case TagLib::ASF::Attribute::BoolType: return a.toBool() ? -1 : 0;
    case TagLib::ASF::Attribute::DWordType: return a.toUInt() != 0 ? -1 : 0;
    default: return std::nullopt;
    }
}

rh::ReadAt readerOf(TagLib::File& file)
{
    return [&file](uint64_t offset, size_t length) {
        file.seek(static_cast<long>(offset));
        const TagLib::ByteVector bytes = file.readBlock(length);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
}

// The four texts every file is asked for.
void takeTexts(const TagLib::Tag& tag, CShellInfo& out)
{
    out.m_strTitel = nonEmpty(tag.title());
    out.m_strInterpret = nonEmpty(tag.artist());
    out.m_strAlbum = nonEmpty(tag.album());
    out.m_strKommentar = nonEmpty(tag.comment());
}

} // namespace

bool CShellInfo::readMp3(std::string_view bytes, const std::string& path)
{
    *this = CShellInfo {};
    // As TagLib opens a file named ".mp3" (without its audio properties), from memory.
    rh::MemoryStream stream(bytes, path);
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    // Only the ID3v2 tag: TagLib's joined tag fills what it missed there (it stops at a frame of
    // size 0) from the ID3v1 tag, and that would replace the right text our own reading found.
    TagLib::ID3v2::Tag* tag = file.isValid() ? file.ID3v2Tag(false) : nullptr;
    if (!tag)
        return false;
    takeTexts(*tag, *this);
    return true;
}

bool CShellInfo::read(const std::string& path)
{
    *this = CShellInfo {};
    // TagLib would wait forever on a pipe that carries an audio file's name.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const std::string ext = rh::SplitPath::of(path).ext;
    const bool isWma = rh::compareNoCaseAZ(ext, ".WMA") == 0;
    const bool isM4a = rh::compareNoCaseAZ(ext, ".M4A") == 0;

    TagLib::ASF::File* asf = nullptr;
    TagLib::MP4::File* mp4 = nullptr;
    // WMA and M4A are opened as their own types whatever TagLib would guess from the content;
    // every other file (MP3 above all) only for its texts.
    TagLib::FileRef ref;
    if (isWma) {
        asf = new TagLib::ASF::File(path.c_str(), true, TagLib::AudioProperties::Average);
        ref = TagLib::FileRef(asf); // owns the file from here
    } else if (isM4a) {
        mp4 = new TagLib::MP4::File(path.c_str(), true, TagLib::AudioProperties::Average);
        ref = TagLib::FileRef(mp4);
    } else {
        ref = TagLib::FileRef(path.c_str(), false);
    }
    if (ref.isNull() || !ref.file()->isValid() || !ref.tag())
        return false;

    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(ref.file())) {
        // As readMp3: the texts of the ID3v2 tag alone.
        TagLib::ID3v2::Tag* id3v2 = mpeg->ID3v2Tag(false);
        if (!id3v2)
            return false;
        takeTexts(*id3v2, *this);
        return true;
    }
    const TagLib::Tag& tag = *ref.tag();
    takeTexts(tag, *this);
    if (!isWma && !isM4a)
        return true;

    m_strGenre = nonEmpty(tag.genre());
    m_nJahr = positive(tag.year());
    m_nTrack = positive(tag.track());
    if (const TagLib::AudioProperties* p = ref.audioProperties()) {
        // A file shorter than a second is 00:00 long, not of unknown length.
        m_nLaenge = p->sampleRate() > 0 || p->lengthInMilliseconds() > 0
                        ? std::optional<int>(std::max(0, p->lengthInMilliseconds() / 1000))
                        : std::nullopt;
        m_nKanaele = positive(p->channels());
        if (m_nKanaele)
            m_strKanal = channelText(*m_nKanaele);
        m_nSampleRate = positive(p->sampleRate());
        m_nBitRate = positive(p->bitrate());
    }
    if (asf) {
        if (asf->audioProperties())
            m_strVersion = asfCodecText(*asf->audioProperties());
        if (asf->tag())
            m_bVBR = asfVbr(*asf->tag());
    }
    if (mp4) {
        if (mp4->audioProperties())
            m_strVersion = mp4CodecText(*mp4->audioProperties());
        const rh::Mp4AudioFacts facts = rh::mp4AudioFacts(readerOf(*mp4), static_cast<uint64_t>(mp4->length()));
        // TagLib's count comes from the sample entry, which says 2 for most multichannel AAC.
        if (facts.channels) {
            m_nKanaele = facts.channels;
            m_strKanal = channelText(*facts.channels);
        }
        // TagLib rounds the average rate twice (256000 bit/s become 257 kbit/s).
        if (facts.averageBitRate)
            m_nBitRate = positive((*facts.averageBitRate + 500) / 1000);
        // TagLib calls every "mp4a" entry AAC, also MPEG-1/2 audio (MP3) inside MP4.
        if (facts.objectType == kObjectTypeMpeg1Audio || facts.objectType == kObjectTypeMpeg2Audio)
            m_strVersion = "MP3";
    }
    return true;
}

bool CShellInfo::deliveredAny() const
{
    return m_strTitel || m_strInterpret || m_strAlbum || m_strKommentar || m_strGenre || m_strVersion || m_nJahr
        || m_nTrack || m_nLaenge || m_nBitRate || m_nSampleRate || m_nKanaele || m_bVBR;
}

std::string CShellInfo::channelText(int channels)
{
    if (channels == 1)
        return "Mono";
    if (channels == 2)
        return "Stereo";
    return "unbekannt";
}
