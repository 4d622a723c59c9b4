/*
 * Rewrites the comment packet of a single-stream Vorbis or Opus file, paginating anew the header
 * packets after the identification pages and renumbering every later page when the page count
 * changes. build finds the layout with layoutOf, edits the comments with editComments, and
 * assembles the new file from views of the old bytes and from strings kept in the shared Plan.
 * check reads the written file back and compares it page by page with that Plan and with the old
 * bytes that keep records when build starts.
 */
#include "core/tagwrite/OggTagWrite.h"

#include "core/base/MappedFile.h"
#include "core/tagwrite/ByteFields.h"
#include "core/tagwrite/CommentEdit.h"
#include "core/tagwrite/OggPages.h"
#include "core/tagwrite/VorbisComments.h"

#include <algorithm>

namespace rh {
namespace {

struct Codec {
    size_t headerPackets; // identification, comments (, setup)
    std::string_view commentMagic;
};

// Vorbis has three header packets (identification, comments, setup), Opus two; the comment packet
// begins with commentMagic.
constexpr Codec kVorbis {3, std::string_view("\x03vorbis", 7)};
constexpr Codec kOpus {2, "OpusTags"};

// The stream's codec by its identification packet's first page.
const Codec* codecOf(std::string_view bytes, const OggPage& first)
{
    // Only the first page's body is checked for the identification packet's leading signature.
    const std::string_view body = bytes.substr(first.offset + first.headerSize, first.size - first.headerSize);
    if (body.substr(0, 7) == std::string_view("\x01vorbis", 7))
        return &kVorbis;
    if (body.substr(0, 8) == "OpusHead")
        return &kOpus;
    return nullptr;
}

struct Plan {
    std::vector<OggPage> pages;
    size_t idPages = 0;     // pages before the comment packet
    size_t headerPages = 0; // pages up to the last header packet
    std::vector<std::string> commentGroup; // the packets from the comment packet on, as written
    std::string headerBytes; // the new pages of that group
    size_t newHeaderPages = 0;
    std::string audioHeaders; // the audio pages' headers, renumbered
};

// The edited comment packet, or why not; empty `packet` when nothing changes.
std::string editComments(const std::string& old, const Codec& codec, const TagWriteRequest& r, std::string& packet)
{
    VorbisComments comments;
    size_t used = 0;
    // Refused when the packet lacks the codec's magic or its list cannot be parsed; used receives
    // how many bytes the list took.
    if (old.compare(0, codec.commentMagic.size(), codec.commentMagic) != 0
        || !parseVorbisComments(std::string_view(old).substr(codec.commentMagic.size()), comments, used))
        return "Das Kommentarpaket der Ogg-Datei ist beschädigt; die Datei bleibt unverändert";
    // No field changes: an empty result with an empty packet, which build reports as unchanged.
    if (!applyToComments(comments.entries, r, true))
        return {};
    // What follows the list (the framing bit, Opus' binary data) stays as it was.
    packet = std::string(codec.commentMagic) + renderVorbisComments(comments)
           + old.substr(codec.commentMagic.size() + used);
    return {};
}

std::string_view pageHeader(std::string_view bytes, const OggPage& p)
{
    return bytes.substr(p.offset, p.headerSize);
}

std::string_view pageBody(std::string_view bytes, const OggPage& p)
{
    return bytes.substr(p.offset + p.headerSize, p.size - p.headerSize);
}

std::string layoutOf(std::string_view bytes, Plan& plan, const Codec*& codec, std::vector<std::string>& packets)
{
    if (std::string why = readOggPages(bytes, plan.pages); !why.empty())
        return why;
    codec = codecOf(bytes, plan.pages.front());
    if (!codec)
        return "Die Ogg-Datei enthält weder Vorbis noch Opus";
    size_t endPage = 0;
    // The last header packet must end its page, so the audio starts on a page of its own.
    if (!oggHeaderPackets(bytes, plan.pages, codec->headerPackets, packets, endPage))
        return "Die Kopfpakete der Ogg-Datei sind beschädigt oder ungewöhnlich verteilt; die Datei bleibt unverändert";
    std::vector<std::string> first;
    size_t idEnd = 0;
    // The identification packet must have its own page(s), as both formats require.
    if (!oggHeaderPackets(bytes, plan.pages, 1, first, idEnd))
        return "Das Kennungspaket der Ogg-Datei steht nicht auf einer eigenen Seite";
    plan.idPages = idEnd + 1;
    plan.headerPages = endPage + 1;
    return {};
}

} // namespace

TagWriteOutcome writeOggTags(const std::string& nativePath, const TagWriteRequest& request)
{
    Plan plan;
    const auto build = [&](std::string_view bytes) {
        NewContent content;
        const Codec* codec = nullptr;
        std::vector<std::string> packets;
        content.refusal = layoutOf(bytes, plan, codec, packets);
        if (!content.refusal.empty())
            return content;
        std::string comment;
        // packets[1] is the comment packet for both codecs.
        content.refusal = editComments(packets[1], *codec, request, comment);
        if (!content.refusal.empty())
            return content;
        if (comment.empty()) {
            content.unchanged = true;
            return content;
        }
        // The comment packet and, for Vorbis, the setup packet are paginated together; the
        // identification pages are kept byte for byte.
        plan.commentGroup.assign(packets.begin() + 1, packets.end());
        plan.commentGroup.front() = std::move(comment);
        const OggPage& id = plan.pages.front();
        const uint32_t firstSequence = plan.pages[plan.idPages - 1].sequence + 1;
        plan.headerBytes = oggPaginate(plan.commentGroup, id.serial, firstSequence, plan.newHeaderPages);
        // The change in header page count, in unsigned 32-bit arithmetic: 2 old pages and 3 new
        // give 1; 2 old and 1 new give 0xFFFFFFFF, which added to a sequence number wraps to one
        // less.
        const uint32_t shift = static_cast<uint32_t>(plan.newHeaderPages) - static_cast<uint32_t>(plan.headerPages - plan.idPages);

        const OggPage& lastId = plan.pages[plan.idPages - 1];
        content.pieces.push_back(bytes.substr(0, lastId.offset + lastId.size));
        content.pieces.push_back(plan.headerBytes);
        if (shift == 0) {
            // With no shift, the audio pages keep their numbers and CRCs and are copied as one
            // block from the first audio page, or not at all when there is none.
            const size_t audio = plan.headerPages < plan.pages.size() ? plan.pages[plan.headerPages].offset : bytes.size();
            content.pieces.push_back(bytes.substr(audio));
            return content;
        }
        size_t headers = 0;
        for (size_t i = plan.headerPages; i < plan.pages.size(); ++i)
            headers += plan.pages[i].headerSize;
        plan.audioHeaders.reserve(headers); // the pieces point into it: it must not move
        for (size_t i = plan.headerPages; i < plan.pages.size(); ++i) {
            const OggPage& p = plan.pages[i];
            const size_t at = plan.audioHeaders.size();
            // Each audio header gets its sequence number rewritten little-endian at kOggSequenceAt
            // and its CRC recomputed over that header and the unchanged body, which is referenced
            // from the old bytes.
            plan.audioHeaders.append(pageHeader(bytes, p));
            std::string header = plan.audioHeaders.substr(at);
            const uint32_t sequence = p.sequence + shift;
            for (int k = 0; k < 4; ++k)
                header[kOggSequenceAt + static_cast<size_t>(k)] = static_cast<char>((sequence >> (8 * k)) & 0xFF);
            const uint32_t crc = oggPageCrc(header, pageBody(bytes, p));
            for (int k = 0; k < 4; ++k)
                header[kOggCrcAt + static_cast<size_t>(k)] = static_cast<char>((crc >> (8 * k)) & 0xFF);
            plan.audioHeaders.replace(at, header.size(), header);
            content.pieces.push_back(std::string_view(plan.audioHeaders).substr(at, header.size()));
            content.pieces.push_back(pageBody(bytes, p));
        }
        return content;
    };
    std::string_view oldBytes;
    // Records the bytes the new content is built from, for check to compare with.
    const auto keep = [&](std::string_view bytes) {
        oldBytes = bytes;
        return build(bytes);
    };
    const auto check = [&](const std::string& written) {
        MappedFile file;
        if (!file.open(written, MappedFile::Load::Whole))
            return false;
        const std::string_view now = file.bytes();
        std::vector<OggPage> pages;
        // Expected page count: old pages minus old header pages, plus identification pages, plus
        // new header pages; readOggPages also checks every CRC again.
        if (!readOggPages(now, pages).empty() || pages.size() != plan.pages.size() - plan.headerPages + plan.idPages + plan.newHeaderPages)
            return false;
        // The identification pages as they were, then the new header pages, then the audio pages.
        for (size_t i = 0; i < plan.idPages; ++i)
            if (now.substr(pages[i].offset, pages[i].size) != oldBytes.substr(plan.pages[i].offset, plan.pages[i].size))
                return false;
        const size_t headerStart = pages[plan.idPages].offset;
        if (now.substr(headerStart, plan.headerBytes.size()) != plan.headerBytes)
            return false;
        std::vector<std::string> packets;
        size_t endPage = 0;
        // The header packets are reassembled from the new file; they must end on the last new
        // header page and equal the packets that were paginated.
        if (!oggHeaderPackets(now, pages, plan.commentGroup.size() + 1, packets, endPage)
            || endPage + 1 != plan.idPages + plan.newHeaderPages
            || !std::equal(packets.begin() + 1, packets.end(), plan.commentGroup.begin(), plan.commentGroup.end()))
            return false;
        const uint32_t shift = static_cast<uint32_t>(plan.newHeaderPages) - static_cast<uint32_t>(plan.headerPages - plan.idPages);
        // i walks the old audio pages and k the matching new ones; each keeps granule, serial,
        // flags, lacing and body, with its sequence moved by shift.
        for (size_t i = plan.headerPages, k = plan.idPages + plan.newHeaderPages; i < plan.pages.size(); ++i, ++k) {
            const OggPage& was = plan.pages[i];
            const OggPage& is = pages[k];
            if (is.sequence != was.sequence + shift || is.granule != was.granule || is.serial != was.serial
                || is.flags != was.flags || is.lacing != was.lacing
                || pageBody(now, is) != pageBody(oldBytes, was))
                return false;
        }
        return true;
    };
    return replaceFileContent(nativePath, keep, check);
}

} // namespace rh
