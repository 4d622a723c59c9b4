/*
 * Reads an ID3v2 tag into a RawTag whose frames keep their stored bytes, and renders such a tag
 * back to bytes. readRawTag checks the header, undoes a whole-tag unsynchronisation of ID3v2.2/2.3
 * and skips an extended header. It then hands the body to walkFrames, which may run up to three
 * times under different size rules. renderRawTag writes a fresh header with a syncsafe size, then
 * the frames in list order, then zero padding. frameContent and hasCompressedFrame read the
 * per-frame format flags, whose bits differ between ID3v2.3 and ID3v2.4.
 */
#include "core/audio/Id3RawTag.h"

#include <algorithm>

namespace rh {
namespace {

uint32_t bigEndian(std::string_view s, size_t pos, size_t bytes)
{
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<uint8_t>(s[pos + i]);
    return v;
}

// Each of the four bytes gives its low seven bits: 00 00 02 01 gives 2 × 128 + 1 = 257.
uint32_t syncsafe(std::string_view s, size_t pos)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = (v << 7) | (static_cast<uint8_t>(s[pos + i]) & 0x7F);
    return v;
}

void putBigEndian(std::string& out, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putSyncsafe(std::string& out, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<char>((v >> (7 * i)) & 0x7F));
}

bool isIdChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The largest value four syncsafe bytes can hold, 2^28 − 1 = 268435455.
constexpr uint32_t kMostSyncsafe = (1u << 28) - 1;

// The frames of a tag's body from `pos` on; false when anything but padding follows them or a
// frame does not fit. With `cutLast` a frame that claims more bytes than the tag holds keeps
// what is there and ends the walk.
bool walkFrames(std::string_view body, size_t pos, RawTag& tag, bool syncsafeSizes, bool cutLast = false)
{
    // Cleared so that a retry with other size rules starts from no frames.
    tag.frames.clear();
    const size_t idBytes = tag.major == 2 ? 3 : 4;
    const size_t headerBytes = tag.major == 2 ? 6 : 10;
    // A zero byte where a frame id would start ends the frames and begins padding; so does a
    // remainder shorter than a frame header.
    while (pos + headerBytes <= body.size() && body[pos] != '\0') {
        RawFrame frame;
        frame.id = std::string(body.substr(pos, idBytes));
        for (char c : frame.id)
            if (!isIdChar(c))
                return false;
        size_t size = 0;
        if (tag.major == 2) {
            size = bigEndian(body, pos + 3, 3);
        } else {
            size = syncsafeSizes ? syncsafe(body, pos + 4) : bigEndian(body, pos + 4, 4);
            frame.status = static_cast<uint8_t>(body[pos + 8]);
            frame.format = static_cast<uint8_t>(body[pos + 9]);
        }
        if (size > body.size() - pos - headerBytes) {
            if (!cutLast)
                return false;
            size = body.size() - pos - headerBytes;
        }
        frame.data = std::string(body.substr(pos + headerBytes, size));
        frame.origin = static_cast<int>(tag.frames.size());
        tag.frames.push_back(std::move(frame));
        pos += headerBytes + size;
    }
    // Everything after the frames must be zero; a non-zero leftover shorter than a header also
    // fails the walk.
    for (; pos < body.size(); ++pos)
        if (body[pos] != '\0')
            return false;
    return true;
}


} // namespace

std::string resynchronised(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        out.push_back(bytes[i]);
        if (static_cast<uint8_t>(bytes[i]) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == '\0')
            ++i;
    }
    return out;
}

std::string unsynchronised(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 64);
    for (size_t i = 0; i < bytes.size(); ++i) {
        out.push_back(bytes[i]);
        if (static_cast<uint8_t>(bytes[i]) != 0xFF)
            continue;
        // An FF at the very end also gets a zero after it. E.g. FF E3 becomes FF 00 E3, and a
        // final FF becomes FF 00.
        if (i + 1 == bytes.size() || bytes[i + 1] == '\0' || static_cast<uint8_t>(bytes[i + 1]) >= 0xE0)
            out.push_back('\0');
    }
    return out;
}

RawTagRead readRawTag(std::string_view f)
{
    RawTagRead out;
    if (f.size() < 10 || f.substr(0, 3) != "ID3") {
        out.problem = RawTagProblem::Unwalkable;
        return out;
    }
    RawTag tag;
    tag.major = static_cast<uint8_t>(f[3]);
    tag.revision = static_cast<uint8_t>(f[4]);
    tag.flags = static_cast<uint8_t>(f[5]);
    // Only majors 2 to 4 are read, and a revision byte of FF is refused.
    if (tag.major < 2 || tag.major > 4 || tag.revision == 0xFF) {
        out.problem = RawTagProblem::UnknownVersion;
        return out;
    }
    for (size_t i = 6; i < 10; ++i) {
        if (static_cast<uint8_t>(f[i]) & 0x80) {
            out.problem = RawTagProblem::Unwalkable;
            return out;
        }
    }
    // E.g. size bytes 00 00 10 00 give a body of 16 × 128 = 2048 bytes and a tag.size of 2058, or
    // 2068 with an ID3v2.4 footer.
    const size_t bodySize = syncsafe(f, 6);
    const bool footer = tag.major == 4 && (tag.flags & 0x10);
    tag.size = 10 + bodySize + (footer ? 10 : 0);
    // ID3v2.2 compression was never defined: such a tag cannot be read.
    if (tag.size > f.size() || (tag.major == 2 && (tag.flags & 0x40))) {
        out.problem = RawTagProblem::Unwalkable;
        return out;
    }
    std::string body(f.substr(10, bodySize));
    // The resynchronised body can be shorter than bodySize; every position below refers to it.
    if (tag.major < 4 && (tag.flags & 0x80))
        body = resynchronised(body);

    size_t pos = 0;
    if (tag.major >= 3 && (tag.flags & 0x40)) {
        if (body.size() < 4) {
            out.problem = RawTagProblem::Unwalkable;
            return out;
        }
        // v2.3 counts the extended header without its size field, v2.4 with it.
        const size_t ext = tag.major == 3 ? 4 + bigEndian(body, 0, 4) : syncsafe(body, 0);
        if (ext > body.size()) {
            out.problem = RawTagProblem::Unwalkable;
            return out;
        }
        pos = ext;
    }
    // Some taggers wrote ID3v2.4 frame sizes as plain numbers, as in ID3v2.3: when the walk with
    // syncsafe sizes fails, the plain one is tried (the frames are rendered back correctly).
    const bool walked = walkFrames(body, pos, tag, tag.major == 4)
                     || (tag.major == 4 && walkFrames(body, pos, tag, false));
    if (!walked) {
        out.problem = RawTagProblem::Unwalkable;
        // The last attempt uses syncsafe sizes only for ID3v2.4 and keeps a cut final frame.
        // cutTag is filled only when that walk succeeds, and tag stays unset either way.
        if (walkFrames(body, pos, tag, tag.major == 4, true))
            out.cutTag = std::move(tag);
        return out;
    }
    out.tag = std::move(tag);
    return out;
}

std::string renderRawTag(const RawTag& tag, size_t minimumSize)
{
    std::string frames;
    for (const RawFrame& f : tag.frames) {
        // An id whose length does not fit the version makes the whole render fail with an empty
        // string.
        if (f.id.size() != (tag.major == 2 ? 3u : 4u))
            return {};
        frames += f.id;
        if (tag.major == 2) {
            if (f.data.size() > 0xFFFFFF)
                return {};
            putBigEndian(frames, static_cast<uint32_t>(f.data.size()), 3);
            frames += f.data;
            continue;
        }
        if (tag.major == 4 ? f.data.size() > kMostSyncsafe : f.data.size() > 0xFFFFFFFFu)
            return {};
        if (tag.major == 4)
            putSyncsafe(frames, static_cast<uint32_t>(f.data.size()));
        else
            putBigEndian(frames, static_cast<uint32_t>(f.data.size()), 4);
        frames.push_back(static_cast<char>(f.status));
        frames.push_back(static_cast<char>(f.format));
        frames += f.data;
    }
    // E.g. 100 bytes of frames with a minimumSize of 2048 give 2048 bytes: a size field of 2038
    // and 1938 zero bytes of padding.
    const size_t whole = std::max(frames.size() + 10, minimumSize);
    if (whole - 10 > kMostSyncsafe)
        return {};
    // Kept: the experimental flag, and ID3v2.4's unsynchronisation flag (its frames say it again).
    const uint8_t flags = static_cast<uint8_t>(tag.flags & (tag.major == 4 ? 0xA0 : 0x20));
    std::string out = "ID3";
    out.push_back(static_cast<char>(tag.major));
    out.push_back(static_cast<char>(tag.revision));
    out.push_back(static_cast<char>(flags));
    putSyncsafe(out, static_cast<uint32_t>(whole - 10));
    out += frames;
    out.resize(whole, '\0');
    return out;
}

std::optional<std::string> frameContent(const RawFrame& frame, int major)
{
    std::string_view data = frame.data;
    if (major == 3) {
        if (frame.format & 0xC0) // compressed, encrypted
            return std::nullopt;
        if (frame.format & 0x20) // group byte
            data.remove_prefix(std::min<size_t>(1, data.size()));
        return std::string(data);
    }
    if (major == 4) {
        if (frame.format & 0x0C) // compressed, encrypted
            return std::nullopt;
        // Grouping in ID3v2.4: its byte comes before the data length indicator, which is why it is
        // removed first.
        if (frame.format & 0x40)
            data.remove_prefix(std::min<size_t>(1, data.size()));
        if (frame.format & 0x01) // data length indicator
            data.remove_prefix(std::min<size_t>(4, data.size()));
        return frame.format & 0x02 ? resynchronised(data) : std::string(data);
    }
    return std::string(data);
}

bool hasCompressedFrame(const RawTag& tag)
{
    if (tag.major < 3)
        return false;
    // The compression bit is 0x80 in ID3v2.3 and 0x08 in ID3v2.4; ID3v2.2 frames carry no format
    // flags.
    const uint8_t compressed = tag.major == 3 ? 0x80 : 0x08;
    for (const RawFrame& f : tag.frames)
        if (f.format & compressed)
            return true;
    return false;
}

} // namespace rh
