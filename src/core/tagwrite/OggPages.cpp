/*
 * Reads Ogg pages with CRC and single-stream checks, reassembles the first packets from their
 * lacing values, and lays packets out into new pages. readOggPages yields the OggPage records that
 * oggHeaderPackets walks to rebuild packets and find the page where the last one ends. oggPaginate
 * makes fresh pages for given packets. crcTable and crcOver give the page checksum used both when
 * reading and when writing.
 */
#include "core/tagwrite/OggPages.h"

#include "core/tagwrite/ByteFields.h"

#include <array>

namespace rh {
namespace {

// The fixed part of a page header, before the lacing values.
constexpr size_t kHeader = 27;

const std::array<uint32_t, 256>& crcTable()
{
    // Built once on first use: the CRC-32 with polynomial 0x04C11DB7, taken most significant bit
    // first and not reflected, as Ogg pages use it.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t {};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint32_t crcOver(uint32_t crc, std::string_view bytes)
{
    const auto& t = crcTable();
    for (const char c : bytes)
        crc = (crc << 8) ^ t[((crc >> 24) ^ static_cast<uint8_t>(c)) & 0xFF];
    return crc;
}

} // namespace

uint32_t oggPageCrc(std::string_view header, std::string_view body)
{
    // The CRC field is fed as four zero bytes, so the result can be compared with that field or
    // written into it.
    uint32_t crc = crcOver(0, header.substr(0, kOggCrcAt));
    crc = crcOver(crc, std::string_view("\0\0\0\0", 4));
    crc = crcOver(crc, header.substr(kOggCrcAt + 4));
    return crcOver(crc, body);
}

std::string readOggPages(std::string_view bytes, std::vector<OggPage>& out)
{
    out.clear();
    size_t at = 0;
    while (at < bytes.size()) {
        ByteCursor in(bytes.substr(at));
        OggPage p;
        p.offset = at;
        const std::string_view capture = in.take(4);
        const uint32_t version = in.be(1);
        p.flags = static_cast<uint8_t>(in.be(1));
        // The granule position is two little-endian 32-bit halves, low half first.
        p.granule = static_cast<uint64_t>(in.le32()) | (static_cast<uint64_t>(in.le32()) << 32);
        p.serial = in.le32();
        p.sequence = in.le32();
        const uint32_t crc = in.le32();
        // The lacing is kept as a view into `bytes`, so the pages are usable only while those
        // bytes live; the body length is the sum of the lacing values.
        p.lacing = in.take(in.be(1));
        size_t body = 0;
        for (const char c : p.lacing)
            body += static_cast<uint8_t>(c);
        in.take(body);
        // The cursor's ok() is consulted once, after every field and the body have been taken.
        if (!in.ok() || capture != "OggS" || version != 0)
            return "Die Ogg-Datei ist beschädigt oder abgeschnitten (Seite bei Byte " + std::to_string(at) + ")";
        p.headerSize = kHeader + p.lacing.size();
        p.size = in.position();
        if (oggPageCrc(bytes.substr(at, p.headerSize), bytes.substr(at + p.headerSize, body)) != crc)
            return "Eine Ogg-Seite der Datei hat eine falsche Prüfsumme (Byte " + std::to_string(at) + ")";
        // After the first page, another serial or another beginning-of-stream flag (0x02) means a
        // second logical stream.
        if (!out.empty() && (p.serial != out.front().serial || (p.flags & 0x02)))
            return "Die Ogg-Datei enthält mehrere Datenströme; sie wird nicht geschrieben";
        if (out.empty() && !(p.flags & 0x02))
            return "Die erste Ogg-Seite der Datei ist keine Anfangsseite";
        out.push_back(p);
        // Pages must follow one another without gaps, so trailing bytes that do not form a whole
        // page are refused.
        at += p.size;
    }
    if (out.empty())
        return "Die Datei enthält keine Ogg-Seiten";
    return {};
}

bool oggHeaderPackets(std::string_view bytes, const std::vector<OggPage>& pages, size_t count,
                      std::vector<std::string>& packets, size_t& endPage)
{
    packets.clear();
    std::string current;
    bool open = false;
    for (size_t i = 0; i < pages.size(); ++i) {
        const OggPage& p = pages[i];
        // The continuation flag 0x01 must be set exactly when the previous page left a packet
        // open.
        if (((p.flags & 0x01) != 0) != open)
            return false; // a continuation where none was due, or a packet left unended
        size_t at = p.offset + p.headerSize;
        for (size_t s = 0; s < p.lacing.size(); ++s) {
            const uint8_t n = static_cast<uint8_t>(p.lacing[s]);
            current.append(bytes.substr(at, n));
            at += n;
            // A lacing value of 255 carries the packet into the next segment; a smaller one ends
            // it, so 255, 255, 90 is one 600-byte packet.
            open = n == 255;
            if (!open) {
                packets.push_back(std::move(current));
                current.clear();
                if (packets.size() == count) {
                    endPage = i;
                    // Example: Vorbis asks for 3 packets; if the third ends on page 2 with more
                    // segments after it on that page, the result is false.
                    return s + 1 == p.lacing.size();
                }
            }
        }
    }
    return false;
}

std::string oggPaginate(const std::vector<std::string>& packets, uint32_t serial, uint32_t sequence, size_t& pages)
{
    // The lacing of every packet: 255 per full segment, then the rest (0 after a multiple of 255).
    struct Segment {
        size_t packet, from, size;
    };
    // Example: a 600-byte packet gives segments 255, 255, 90; a 510-byte one gives 255, 255, 0; an
    // empty packet gives a single 0.
    std::vector<Segment> segments;
    for (size_t k = 0; k < packets.size(); ++k) {
        size_t from = 0;
        for (;;) {
            const size_t n = std::min<size_t>(255, packets[k].size() - from);
            segments.push_back({k, from, n});
            from += n;
            if (n < 255)
                break;
        }
    }
    std::string out;
    pages = 0;
    bool continued = false;
    for (size_t first = 0; first < segments.size();) {
        // At most 255 segments, the limit of the one-byte segment count.
        const size_t last = std::min(segments.size(), first + 255);
        std::string header = "OggS";
        header.push_back('\0');
        // Flag 0x01 when the previous page ended on a 255 segment; the beginning- and
        // end-of-stream flags are not set here.
        header.push_back(continued ? '\x01' : '\0');
        const bool packetEnds = [&] {
            for (size_t s = first; s < last; ++s)
                if (segments[s].size < 255)
                    return true;
            return false;
        }();
        putLe32(header, packetEnds ? 0u : 0xFFFFFFFFu);
        putLe32(header, packetEnds ? 0u : 0xFFFFFFFFu);
        putLe32(header, serial);
        putLe32(header, sequence + static_cast<uint32_t>(pages));
        // Placeholder for the CRC, filled in once the lacing and body are known.
        putLe32(header, 0);
        header.push_back(static_cast<char>(last - first));
        std::string body;
        for (size_t s = first; s < last; ++s) {
            header.push_back(static_cast<char>(segments[s].size));
            body.append(packets[segments[s].packet], segments[s].from, segments[s].size);
        }
        const uint32_t crc = oggPageCrc(header, body);
        for (int i = 0; i < 4; ++i)
            header[kOggCrcAt + static_cast<size_t>(i)] = static_cast<char>((crc >> (8 * i)) & 0xFF);
        out += header;
        out += body;
        // The last page ends a packet, since each packet's final segment is under 255.
        continued = segments[last - 1].size == 255;
        first = last;
        ++pages;
    }
    return out;
}

} // namespace rh
