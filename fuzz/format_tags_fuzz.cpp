// libFuzzer target: the container readers of the tag writes into FLAC, Ogg and MP4 files (and
// the Vorbis comment list, the base64 of Ogg pictures), on arbitrary bytes. What they read must
// lie inside the input and write back to the same bytes; the edits run on what they read.
#include "core/tagwrite/Base64.h"
#include "core/tagwrite/CommentEdit.h"
#include "core/tagwrite/FlacLayout.h"
#include "core/tagwrite/Mp4Atoms.h"
#include "core/tagwrite/Mp4Items.h"
#include "core/tagwrite/OggPages.h"
#include "core/tagwrite/VorbisComments.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Touches title, year, track, the first own field, lyrics and a picture, so the edit code for each
// of these fields runs on whatever was read; the picture bytes are three letters, not an image.
rh::TagWriteRequest someEdits()
{
    rh::TagWriteRequest r;
    r.title = "Titel";
    r.year = 2024;
    r.track = 7;
    r.own[0] = "Suchwort";
    r.lyrics = "Zeile";
    r.picture = rh::PictureData {"image/png", "", "PNG"};
    return r;
}

void flac(std::string_view bytes)
{
    rh::FlacLayout layout;
    // A non-empty result means the input was refused, and nothing further is checked.
    if (!rh::readFlacLayout(bytes, layout).empty())
        return;
    // The blocks as read, written back, are the input.
    if (std::string(layout.prefix) + rh::renderFlacMetadata(layout.blocks) + std::string(layout.audio) != bytes)
        __builtin_trap();
    for (const rh::FlacBlock& b : layout.blocks) {
        rh::VorbisComments comments;
        size_t used = 0;
        // A comment list may use fewer bytes than the block holds, so only the used part has to
        // render back.
        if (b.type == rh::kFlacVorbisComment && rh::parseVorbisComments(b.body, comments, used)) {
            if (used > b.body.size() || rh::renderVorbisComments(comments) != b.body.substr(0, used))
                __builtin_trap();
            rh::applyToComments(comments.entries, someEdits(), true);
        }
    }
}

// Declared here because ogg calls it and it is defined below.
void repaginate(std::string_view bytes, const std::vector<rh::OggPage>& pages, size_t headers);

void ogg(std::string_view bytes)
{
    std::vector<rh::OggPage> pages;
    if (!rh::readOggPages(bytes, pages).empty())
        return;
    size_t covered = 0;
    for (const rh::OggPage& p : pages)
        covered += p.size;
    // The pages read must cover the input exactly, with no bytes left between or after them.
    if (covered != bytes.size())
        __builtin_trap();
    for (const size_t headers : {2, 3}) // Opus, Vorbis
        repaginate(bytes, pages, headers);
}

void repaginate(std::string_view bytes, const std::vector<rh::OggPage>& pages, size_t headers)
{
    std::vector<std::string> packets;
    size_t end = 0;
    if (!rh::oggHeaderPackets(bytes, pages, headers, packets, end))
        return;
    // Paginated anew (the first page marked as the stream's first), the packets read back the same.
    size_t count = 0;
    std::string again = rh::oggPaginate(packets, pages.front().serial, 0, count);
    // Byte 5 holds the page flags, and 0x02 marks a stream's first page; changing it makes the
    // page CRC stale, so it is computed again below.
    again[5] = static_cast<char>(again[5] | 0x02);
    // 27 fixed bytes plus a segment table of as many bytes as byte 26 says; the body is the sum of
    // those entries, so three entries of 255, 255 and 10 give a header of 30 and a body of 520.
    const size_t header = 27 + static_cast<uint8_t>(again[26]);
    size_t body = 0;
    for (size_t i = 27; i < header; ++i)
        body += static_cast<uint8_t>(again[i]);
    const uint32_t crc = rh::oggPageCrc(std::string_view(again).substr(0, header), std::string_view(again).substr(header, body));
    for (size_t k = 0; k < 4; ++k)
        again[rh::kOggCrcAt + k] = static_cast<char>((crc >> (8 * k)) & 0xFF);
    std::vector<rh::OggPage> newPages;
    std::vector<std::string> back;
    size_t backEnd = 0;
    if (!rh::readOggPages(again, newPages).empty())
        __builtin_trap();
    // The new pages must number what oggPaginate reported, give back the same packets, and end
    // their headers on the last page, so backEnd + 1 equals count.
    if (newPages.size() != count || !rh::oggHeaderPackets(again, newPages, packets.size(), back, backEnd)
        || back != packets || backEnd + 1 != count)
        __builtin_trap();
}

void mp4(std::string_view bytes)
{
    // Refused input yields no atoms, and each top-level atom found must end inside the input.
    const auto top = rh::mp4Children(bytes, 0, bytes.size(), true);
    if (!top)
        return;
    for (const rh::Mp4Atom& a : *top) {
        if (a.end() > bytes.size())
            __builtin_trap();
        if (a.type != "moov")
            continue;
        // Each chunk offset entry, at its position and width, must lie inside its moov atom.
        if (const auto offsets = rh::mp4ChunkOffsets(bytes, a))
            for (size_t i = 0; i < offsets->at.size(); ++i)
                if (offsets->at[i] + static_cast<size_t>(offsets->width[i]) > a.end())
                    __builtin_trap();
        // Walks moov, udta, meta, ilst in turn, stopping quietly where a level is missing; meta's
        // children start where metaChildrenStart says, not at its payload.
        const auto kids = rh::mp4Children(bytes, a.payload(), a.end());
        const rh::Mp4Atom* udta = kids ? rh::findAtom(*kids, "udta") : nullptr;
        const auto udtaKids = udta ? rh::mp4Children(bytes, udta->payload(), udta->end()) : std::nullopt;
        const rh::Mp4Atom* meta = udtaKids ? rh::findAtom(*udtaKids, "meta") : nullptr;
        const auto metaKids = meta ? rh::mp4Children(bytes, rh::metaChildrenStart(bytes, *meta), meta->end()) : std::nullopt;
        const rh::Mp4Atom* ilst = metaKids ? rh::findAtom(*metaKids, "ilst") : nullptr;
        std::vector<rh::Mp4Item> items;
        if (ilst && rh::readMp4Items(bytes.substr(ilst->payload(), ilst->size - ilst->headerSize), items))
            rh::applyToMp4Items(items, someEdits());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    flac(bytes);
    ogg(bytes);
    mp4(bytes);
    // Any text the decoder accepts must be what the encoder gives for the decoded bytes, so
    // accepting a second spelling of the same bytes trips this check.
    if (const auto decoded = rh::base64Decode(bytes); decoded && rh::base64Encode(*decoded) != bytes)
        __builtin_trap();
    return 0;
}
