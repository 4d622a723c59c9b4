/*
 * Hashes only the audio bytes of a file, telling the container from the bytes that follow any
 * leading ID3v2 and APE tags. PayloadRun::run dispatches on those magic bytes to one parser per
 * container (WAV/RF64, AIFF, FLAC, Ogg, MP4). Each parser finds the audio region or packets and
 * hashes them through Xxh64. Anything else is tried as MPEG frames, and failing that the whole
 * file is hashed from byte 0. All reads go through PayloadSource windows, and hashRange walks long
 * ranges window by window. Results collect in m_out, where fail stores the error text that makes
 * ok() false.
 */
#include "core/audio/AudioPayloadHash.h"

#include "core/audio/Id3File.h"
#include "core/audio/MpegFrame.h"
#include "core/audio/PayloadSource.h"
#include "core/base/Xxh64.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace rh {
namespace {

// How far behind the tags in front the first MPEG frame may start.
constexpr size_t kFrameSearchBytes = 256 * 1024;
// Lyrics3 v1.00 holds at most 5100 bytes of text between its two markers.
constexpr size_t kLyrics3v1Most = 5100 + 11 + 9;
// More tags than this at one end of a file is no tagger's doing.
constexpr int kMostTagsPerEnd = 16;
// Logical streams of one Ogg file; a real one has one or two.
constexpr size_t kMostOggStreams = 64;

// Reads 1 to 8 bytes at pos as an unsigned number. Big-endian takes them in order and
// little-endian from the last back, so bytes 01 02 give 0x0102 or 0x0201. The caller must make
// sure s holds pos + bytes bytes.
uint64_t number(std::string_view s, size_t pos, int bytes, bool bigEndian)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        const size_t at = pos + static_cast<size_t>(bigEndian ? i : bytes - 1 - i);
        v = (v << 8) | static_cast<uint8_t>(s[at]);
    }
    return v;
}
uint64_t be(std::string_view s, size_t pos, int bytes) { return number(s, pos, bytes, true); }
uint64_t le(std::string_view s, size_t pos, int bytes) { return number(s, pos, bytes, false); }

// Two lowercase hex digits per byte, high nibble first. For example, 0xAB gives ab.
std::string hex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// One analysis of one source. m_out starts as a WholeFile result with no error and is filled by
// whichever parser run picks.
class PayloadRun {
public:
    PayloadRun(PayloadSource& src, PayloadDepth depth)
        : m_src(src)
        , m_depth(depth)
    {
    }

    AudioPayloadHash run();

private:
    uint64_t skipLeadingTags(uint64_t pos);
    uint64_t trailingTagSize(uint64_t end, bool atFileEnd);
    uint64_t trimTrailingTags(uint64_t start, uint64_t end);
    bool hashRange(Xxh64& hash, uint64_t from, uint64_t to);
    void finish(PayloadKind kind, uint64_t from, uint64_t to);
    void fail(std::string text) { m_out.error = std::move(text); }
    bool tryMpeg(uint64_t start);
    void wav(uint64_t start);
    void aiff(uint64_t start);
    void flac(uint64_t start);
    void ogg(uint64_t start);
    void mp4(uint64_t start);

    PayloadSource& m_src;
    PayloadDepth m_depth;
    AudioPayloadHash m_out;
};

AudioPayloadHash PayloadRun::run()
{
    if (!m_src.error().empty()) {
        fail(m_src.error());
        return m_out;
    }
    if (m_src.size() == 0) {
        fail("Die Datei ist leer.");
        return m_out;
    }
    // Leading tags are skipped only for the magic test and the parsers. The whole-file fallback
    // still hashes from byte 0, tags included.
    const uint64_t start = skipLeadingTags(0);
    if (start >= m_src.size()) {
        fail("Die Datei enthält nur Tags, keine Audiodaten.");
        return m_out;
    }
    // Twelve bytes cover every magic test below. MP4 is told by ftyp at bytes 4 to 7, right after
    // the first box's length.
    const std::string magic(m_src.at(start, 12));
    if (magic.starts_with("RIFF") || magic.starts_with("RF64"))
        wav(start);
    else if (magic.starts_with("FORM"))
        aiff(start);
    else if (magic.starts_with("fLaC"))
        flac(start);
    else if (magic.starts_with("OggS"))
        ogg(start);
    else if (magic.size() >= 8 && magic.substr(4, 4) == "ftyp")
        mp4(start);
    else if (!tryMpeg(start) && m_out.ok())
        finish(PayloadKind::WholeFile, 0, m_src.size());
    // A source error that no parser turned into a failure still fails the result, even when a hash
    // was computed.
    if (m_out.ok() && !m_src.error().empty())
        fail(m_src.error());
    return m_out;
}

uint64_t PayloadRun::skipLeadingTags(uint64_t pos)
{
    // Skipping stops after 16 tags, which also bounds a run of back-to-back tag headers.
    for (int i = 0; i < kMostTagsPerEnd; ++i) {
        const std::string_view head = m_src.at(pos, 32);
        int major = 0;
        if (const size_t tag = id3v2TagSize(head, major)) {
            pos += tag;
            continue;
        }
        if (head.size() == 32 && head.starts_with("APETAGEX")) {
            // An APE header's size field at byte 12 covers items and footer but not the header
            // itself. For example, a size of 1000 moves pos on by 1032.
            pos += le(head, 12, 4) + 32; // items and footer, behind this header
            continue;
        }
        break;
    }
    return pos;
}

// The size of a tag that ends at `end`, or 0. ID3v1 only right at the end of the file.
uint64_t PayloadRun::trailingTagSize(uint64_t end, bool atFileEnd)
{
    // ID3v1 is a fixed 128-byte block starting with TAG, and it is only looked for on the first
    // peel.
    if (atFileEnd && end >= 128 && m_src.at(end - 128, 3) == "TAG")
        return 128;
    if (end >= 32) {
        const std::string_view f = m_src.at(end - 32, 32);
        if (f.starts_with("APETAGEX")) {
            // Bit 31 of the APE flags at byte 20 says that a 32-byte header precedes the items.
            // The size at byte 12 leaves that header out.
            const bool header = (le(f, 20, 4) & 0x80000000u) != 0;
            return le(f, 12, 4) + (header ? 32 : 0);
        }
    }
    if (end >= 20) {
        const std::string_view f = m_src.at(end - 10, 10);
        // This is an ID3v2 footer: 3DI, then a size in four 7-bit bytes whose high bits must be
        // clear, plus 20 for header and footer. For example, size bytes 00 00 02 01 give 257, so
        // the tag is 277 bytes.
        if (f.starts_with("3DI") && ((f[6] | f[7] | f[8] | f[9]) & 0x80) == 0) {
            const auto b = [&](size_t i) { return uint64_t(static_cast<uint8_t>(f[i])); };
            return 20 + ((b(6) << 21) | (b(7) << 14) | (b(8) << 7) | b(9));
        }
    }
    if (end >= 15) {
        const std::string_view f = m_src.at(end - 15, 15);
        // Lyrics3 v2 ends with a six-digit decimal size and LYRICS200, and the size counts from
        // LYRICSBEGIN up to those last 15 bytes, so 000100 gives 115. A non-digit, or no
        // LYRICSBEGIN at that distance, means no tag.
        if (f.substr(6) == "LYRICS200") {
            uint64_t body = 0;
            for (char c : f.substr(0, 6)) {
                if (c < '0' || c > '9')
                    return 0;
                body = body * 10 + static_cast<uint64_t>(c - '0');
            }
            const uint64_t whole = body + 15;
            return whole <= end && m_src.at(end - whole, 11) == "LYRICSBEGIN" ? whole : 0;
        }
        if (f.substr(6) == "LYRICSEND") {
            // Lyrics3 v1 has no size field, so the last LYRICSBEGIN within the 5120 bytes before
            // end marks its start. Near the file start the search window shrinks to what exists.
            const uint64_t from = end - std::min<uint64_t>(end, kLyrics3v1Most);
            const size_t begin = m_src.at(from, static_cast<size_t>(end - from)).rfind("LYRICSBEGIN");
            return begin == std::string_view::npos ? 0 : end - (from + begin);
        }
    }
    return 0;
}

uint64_t PayloadRun::trimTrailingTags(uint64_t start, uint64_t end)
{
    bool atFileEnd = true;
    // Peels tags from the end inward. For example, APE then ID3v1 at the file's end removes 128
    // bytes first, then the APE tag. A size of 0, or one reaching before start, stops the peeling,
    // so end never drops below start.
    for (int i = 0; i < kMostTagsPerEnd && end > start; ++i, atFileEnd = false) {
        const uint64_t size = trailingTagSize(end, atFileEnd);
        if (size == 0 || size > end - start)
            break;
        end -= size;
    }
    return end;
}

bool PayloadRun::hashRange(Xxh64& hash, uint64_t from, uint64_t to)
{
    for (uint64_t pos = from; pos < to;) {
        // Each read is at most one source window. An empty piece means the data ran out or the
        // read failed, and the source's own error is preferred as the message.
        const std::string_view piece = m_src.at(pos, static_cast<size_t>(std::min<uint64_t>(to - pos, PayloadSource::kWindow)));
        if (piece.empty()) {
            fail(m_src.error().empty() ? "Die Datei endet vor ihren Audiodaten." : m_src.error());
            return false;
        }
        hash.update(piece);
        pos += piece.size();
    }
    return true;
}

void PayloadRun::finish(PayloadKind kind, uint64_t from, uint64_t to)
{
    // kind is set even when hashing fails; payloadBytes and hash then stay 0.
    m_out.kind = kind;
    Xxh64 hash;
    if (!hashRange(hash, from, to))
        return;
    m_out.payloadBytes = to - from;
    m_out.hash = hash.digest();
}

bool PayloadRun::tryMpeg(uint64_t start)
{
    // Trailing tags are removed first, so the hash runs from the first frame to the last audio
    // byte.
    const uint64_t end = trimTrailingTags(start, m_src.size());
    // Reads at most the frame search span plus 8192 bytes, and fewer for a short payload.
    const std::string_view head = m_src.at(start, static_cast<size_t>(std::min<uint64_t>(end - start, kFrameSearchBytes + 8192)));
    const auto first = findMpegFrames(head, 0, head.size(), kFrameSearchBytes, 2);
    if (!first)
        return false;
    finish(PayloadKind::Mpeg, start + first->offset, end);
    return true;
}

void PayloadRun::wav(uint64_t start)
{
    const std::string header(m_src.at(start, 12));
    if (header.size() < 12 || header.substr(8, 4) != "WAVE") {
        fail("Die WAV-Datei ist beschädigt (kein WAVE-Kopf).");
        return;
    }
    const uint64_t size = m_src.size();
    uint64_t bigDataSize = 0; // RF64: the real size of the data chunk
    for (uint64_t pos = start + 12; pos + 8 <= size;) {
        // Twenty-four bytes cover a chunk header plus the ds64 fields up to its 64-bit data size
        // at bytes 16 to 23.
        const std::string_view chunk = m_src.at(pos, 8 + 16);
        const uint64_t length = le(chunk, 4, 4);
        if (chunk.starts_with("ds64") && chunk.size() >= 24)
            bigDataSize = le(chunk, 16, 8);
        if (chunk.starts_with("data")) {
            // In RF64 the data chunk's 32-bit length is 0xFFFFFFFF and the real size comes from
            // ds64. If ds64 is absent or holds 0, the length field is used as it stands.
            uint64_t bytes = length == 0xFFFFFFFFu && bigDataSize ? bigDataSize : length;
            bytes = std::min(bytes, size - (pos + 8)); // a recording cut short keeps what it has
            finish(PayloadKind::Pcm, pos + 8, pos + 8 + bytes);
            return;
        }
        // Chunks are padded to an even length, so a length of 7 advances 16 bytes.
        pos += 8 + length + (length & 1);
    }
    fail("Die WAV-Datei hat keinen Datenblock.");
}

void PayloadRun::aiff(uint64_t start)
{
    const std::string header(m_src.at(start, 12));
    if (header.size() < 12 || (header.substr(8, 4) != "AIFF" && header.substr(8, 4) != "AIFC")) {
        fail("Die AIFF-Datei ist beschädigt (kein AIFF-Kopf).");
        return;
    }
    const uint64_t size = m_src.size();
    for (uint64_t pos = start + 12; pos + 8 <= size;) {
        const std::string_view chunk = m_src.at(pos, 16);
        const uint64_t length = be(chunk, 4, 4);
        // SSND holds an offset and a block size before the samples, so its first 16 bytes must all
        // be present. The samples start offset bytes after them.
        if (chunk.starts_with("SSND") && chunk.size() == 16) {
            const uint64_t end = std::min(pos + 8 + length, size);
            const uint64_t from = pos + 16 + be(chunk, 8, 4);
            if (from > end) {
                fail("Die AIFF-Datei ist beschädigt (Datenblock).");
                return;
            }
            finish(PayloadKind::Pcm, from, end);
            return;
        }
        pos += 8 + length + (length & 1);
    }
    fail("Die AIFF-Datei hat keinen Datenblock.");
}

void PayloadRun::flac(uint64_t start)
{
    // Set first so that a failing FLAC file still reports its kind.
    m_out.kind = PayloadKind::Flac;
    const uint64_t size = m_src.size();
    uint64_t pos = start + 4;
    for (bool last = false; !last;) {
        const std::string_view block = m_src.at(pos, 4);
        if (block.size() < 4) {
            fail("Die FLAC-Datei endet in ihren Metadaten.");
            return;
        }
        // Each metadata block header holds the last-block flag in bit 7 and the type in the low
        // seven bits, followed by a 24-bit big-endian length.
        last = (static_cast<uint8_t>(block[0]) & 0x80) != 0;
        const int type = static_cast<uint8_t>(block[0]) & 0x7F;
        const uint64_t length = be(block, 1, 3);
        if (type == 127) {
            fail("Die FLAC-Datei ist beschädigt (ungültiger Metadatenblock).");
            return;
        }
        // STREAMINFO is type 0, and its MD5 occupies bytes 18 to 33. Sixteen zero bytes mean the
        // MD5 was not set, so flacMd5 stays empty.
        if (type == 0 && length >= 34) {
            const std::string_view info = m_src.at(pos + 4, 34);
            if (info.size() == 34 && info.substr(18).find_first_not_of('\0') != std::string_view::npos)
                m_out.flacMd5 = hex(info.substr(18, 16));
        }
        pos += 4 + length;
        if (pos > size) {
            fail("Die FLAC-Datei endet in ihren Metadaten.");
            return;
        }
    }
    // FirstKey stops after the metadata with hash and payloadBytes at 0, so only flacMd5 carries
    // the result.
    if (m_depth == PayloadDepth::FirstKey)
        return;
    // The frames run from after the last metadata block to the first trailing tag.
    finish(PayloadKind::Flac, pos, trimTrailingTags(pos, size));
}

// State for one logical stream while pages are walked in file order. A packet spanning pages
// carries over through inPacket and packetBytes.
struct OggStream {
    uint32_t serial = 0;
    bool audio = false;
    uint64_t headers = 0;     // packets at the start that are no audio
    uint64_t packets = 0;     // packets completed
    uint64_t packetBytes = 0; // of the packet under way
    bool inPacket = false;
    Xxh64 hash;
    uint64_t bytes = 0;
};

// Tells the codec by the first packet of a stream: whether it is audio and how many header
// packets come before the audio.
void identifyOggStream(OggStream& s, std::string_view first)
{
    if (first.starts_with("\x01vorbis")) {
        s.audio = true;
        s.headers = 3;
    } else if (first.starts_with("OpusHead")) {
        s.audio = true;
        s.headers = 2;
    } else if (first.starts_with("\x7F" "FLAC") && first.size() >= 9) {
        s.audio = true;
        // Ogg FLAC gives, in bytes 7 and 8, the number of header packets that follow this first
        // one, hence the 1 added.
        s.headers = 1 + be(first, 7, 2);
    } else if (first.starts_with("Speex   ") && first.size() >= 72) {
        s.audio = true;
        // Speex counts extra headers at byte 68 on top of its header and comment packets. The cap
        // of 1000 bounds a damaged value.
        s.headers = 2 + std::min<uint64_t>(le(first, 68, 4), 1000);
    }
}

void PayloadRun::ogg(uint64_t start)
{
    m_out.kind = PayloadKind::Ogg;
    const uint64_t size = m_src.size();
    std::vector<OggStream> streams;
    // Every page is read in turn up to the end of the file, and any bytes after the last full page
    // fail the run.
    for (uint64_t pos = start; pos < size;) {
        const std::string header(m_src.at(pos, 27));
        if (header.size() < 27) {
            fail("Die Ogg-Datei ist abgeschnitten.");
            return;
        }
        if (!header.starts_with("OggS") || header[4] != 0) {
            fail("Die Ogg-Datei ist beschädigt (keine Ogg-Seite bei Byte " + std::to_string(pos) + ").");
            return;
        }
        // Bit 0 of the header type says that this page continues a packet from an earlier page.
        const bool continued = (header[5] & 0x01) != 0;
        const auto serial = static_cast<uint32_t>(le(header, 14, 4));
        // Byte 26 gives the number of lacing values after the 27-byte header. The body length is
        // their sum, at most 255 × 255 bytes.
        const size_t segments = static_cast<uint8_t>(header[26]);
        const std::string lacing(m_src.at(pos + 27, segments));
        size_t bodyLength = 0;
        for (char l : lacing)
            bodyLength += static_cast<uint8_t>(l);
        const std::string_view body = m_src.at(pos + 27 + segments, bodyLength);
        if (lacing.size() < segments || body.size() < bodyLength) {
            fail("Die Ogg-Datei ist abgeschnitten.");
            return;
        }
        auto it = std::find_if(streams.begin(), streams.end(), [&](const OggStream& s) { return s.serial == serial; });
        if (it == streams.end()) {
            // At most 64 streams are tracked, which bounds memory on a file with many different
            // serials.
            if (streams.size() == kMostOggStreams) {
                fail("Die Ogg-Datei ist beschädigt (zu viele Datenströme).");
                return;
            }
            streams.emplace_back().serial = serial;
            it = streams.end() - 1;
        }
        OggStream& s = *it;
        if (!continued && s.inPacket) { // the rest of that packet is lost: count it as ended
            s.inPacket = false;
            ++s.packets;
        }
        size_t offset = 0;
        for (char l : lacing) {
            const size_t length = static_cast<uint8_t>(l);
            // The codec is told only from the first segment of a stream's first packet.
            if (!s.inPacket && s.packets == 0)
                identifyOggStream(s, body.substr(offset, length));
            // Header packets and the packets of non-audio streams stay out of the hash.
            const bool counted = s.audio && s.packets >= s.headers;
            if (counted) {
                s.hash.update(body.substr(offset, length));
                s.packetBytes += length;
            }
            s.inPacket = true;
            // A lacing value below 255 ends the packet; a value of 255 means it goes on in the
            // next segment or page.
            if (length < 255) {
                if (counted) {
                    s.hash.updateNumber(s.packetBytes); // so that packets split differently differ
                    s.bytes += s.packetBytes;
                }
                s.packetBytes = 0;
                s.inPacket = false;
                ++s.packets;
            }
            offset += length;
        }
        pos += 27 + segments + bodyLength;
    }
    // Audio streams are combined in order of first appearance, each by its digest and byte count,
    // and non-audio streams add nothing.
    Xxh64 all;
    bool audio = false;
    for (const OggStream& s : streams) {
        if (!s.audio)
            continue;
        audio = true;
        all.updateNumber(s.hash.digest());
        all.updateNumber(s.bytes);
        m_out.payloadBytes += s.bytes;
    }
    if (!audio) {
        fail("Die Ogg-Datei enthält keinen Audiostrom.");
        return;
    }
    m_out.hash = all.digest();
}

void PayloadRun::mp4(uint64_t start)
{
    m_out.kind = PayloadKind::Mp4;
    const uint64_t size = m_src.size();
    Xxh64 hash;
    bool found = false;
    // Only top-level boxes are walked, and fewer than 8 bytes left at the end are ignored.
    for (uint64_t pos = start; size - pos >= 8;) {
        const std::string box(m_src.at(pos, 16));
        uint64_t length = be(box, 0, 4);
        uint64_t header = 8;
        // Size 1 means a 64-bit size follows the type, which makes the header 16 bytes. Size 0
        // means the box runs to the end of the file.
        if (length == 1) {
            if (box.size() < 16) {
                fail("Die MP4-Datei ist abgeschnitten.");
                return;
            }
            length = be(box, 8, 8);
            header = 16;
        } else if (length == 0) {
            length = size - pos;
        }
        // A box shorter than its own header is taken as corruption.
        if (length < header) {
            fail("Die MP4-Datei ist beschädigt (Box bei Byte " + std::to_string(pos) + ").");
            return;
        }
        // After this check pos never passes the file size, so size - pos in the loop condition
        // cannot wrap.
        if (length > size - pos) {
            fail("Die MP4-Datei ist abgeschnitten.");
            return;
        }
        if (box.substr(4, 4) == "mdat") {
            // Every mdat box feeds the same hash in file order, contents only and not headers, so
            // several mdat boxes count as one run of bytes.
            if (!hashRange(hash, pos + header, pos + length))
                return;
            m_out.payloadBytes += length - header;
            found = true;
        }
        pos += length;
    }
    if (!found) {
        fail("Die MP4-Datei enthält keine Audiodaten (kein mdat).");
        return;
    }
    m_out.hash = hash.digest();
}

// Gives the prefix of the key. WholeFile, and any value not listed, gives file.
const char* kindName(PayloadKind kind)
{
    switch (kind) {
    case PayloadKind::Mpeg: return "mpeg";
    case PayloadKind::Pcm: return "pcm";
    case PayloadKind::Flac: return "flac";
    case PayloadKind::Ogg: return "ogg";
    case PayloadKind::Mp4: return "mp4";
    case PayloadKind::WholeFile: break;
    }
    return "file";
}

} // namespace

std::string AudioPayloadHash::key() const
{
    char digits[17];
    // The hash is always printed as 16 lowercase hex digits, zero padded. For example, Pcm with
    // 4000 bytes and hash 0x1f gives pcm:4000:000000000000001f.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(kindName(kind)) + ":" + std::to_string(payloadBytes) + ":" + digits;
}

AudioPayloadHash audioPayloadHashOfFile(const std::string& nativePath, PayloadDepth depth)
{
    // The source lives only for this call, and the run reads it through a reference.
    PayloadSource src(nativePath);
    return PayloadRun(src, depth).run();
}

AudioPayloadHash audioPayloadHashOfBytes(std::string_view bytes, PayloadDepth depth)
{
    PayloadSource src(bytes);
    return PayloadRun(src, depth).run();
}

} // namespace rh
