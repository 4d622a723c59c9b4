/*
 * Turns reader requests and answers into bytes and back, and carries out a request inside a
 * worker. encodeRequest and decodeRequest write and read the same five fields in the same order.
 * An answer's bytes depend on its op, so the side that decodes must know which op it asked for.
 * executeRequest first screens the path, then passes FLAC, Ogg and AIFF files to
 * executeFormatRequest, and otherwise dispatches on the op, filling only the ReaderAnswer members
 * that op uses.
 */
#include "core/audio/ReaderProtocol.h"

#include "core/audio/FormatRequests.h"
#include "core/audio/FormatFiles.h"
#include "core/audio/ShellInfo.h"
#include "core/audio/ShellMapping.h"
#include "core/base/Wire.h"

#include <sys/stat.h>

namespace rh {
namespace {

// Each 64-bit value is sent as two u32 halves, low half first, and getLayout joins them in the
// same order; 5,000,000,000 goes out as 705,032,704 followed by 1.
void putLayout(WireWriter& w, const Mp3Layout& l)
{
    w.u8(l.isMpeg);
    w.u8(static_cast<uint8_t>(l.id3v2Major));
    for (uint64_t v : {l.fileSize, l.audioStart, l.audioEnd}) {
        w.u32(static_cast<uint32_t>(v));
        w.u32(static_cast<uint32_t>(v >> 32));
    }
}

Mp3Layout getLayout(WireReader& r)
{
    Mp3Layout l;
    l.isMpeg = r.u8() != 0;
    l.id3v2Major = r.u8();
    for (uint64_t* v : {&l.fileSize, &l.audioStart, &l.audioEnd}) {
        // The low half is read into its own variable so that the two reads happen in order; inside
        // one expression the order of the two r.u32() calls would be unspecified.
        const uint64_t low = r.u32();
        *v = low | (uint64_t(r.u32()) << 32);
    }
    return l;
}

} // namespace

std::string encodeRequest(const ReaderRequest& r)
{
    WireWriter w;
    w.u8(static_cast<uint8_t>(r.op));
    w.str(r.path);
    w.i32(r.index);
    w.u8(r.flag ? 1 : 0);
    w.str(r.data);
    return w.take();
}

// Success needs the reader to stay ok and every byte to be used, so a request with trailing bytes
// is refused.
bool decodeRequest(std::string_view bytes, ReaderRequest& out)
{
    WireReader r(bytes);
    out.op = static_cast<ReaderOp>(r.u8());
    out.path = r.str();
    out.index = r.i32();
    out.flag = r.u8() != 0;
    out.data = r.str();
    return r.ok() && r.atEnd();
}

std::string encodeAnswer(ReaderOp op, const ReaderAnswer& a)
{
    WireWriter w;
    w.u8(a.ok ? 1 : 0);
    switch (op) {
    case ReaderOp::Mp3Record:
    case ReaderOp::ShellRecord:
    case ReaderOp::FormatRecord:
        w.str(encodeAudioFields(a.fields));
        break;
    case ReaderOp::Mp3Summary:
        w.i32(a.summary.frameCount);
        w.u8(a.summary.hasMcdi);
        w.u8(a.summary.hasUfid);
        w.u8(a.summary.hasLyrics);
        w.i32(a.summary.pictureCount);
        break;
    case ReaderOp::Mp3Picture:
        w.str(a.picture.mime);
        w.str(a.picture.description);
        w.i32(a.picture.type);
        w.u32(static_cast<uint32_t>(a.picture.size));
        w.str(a.picture.data);
        break;
    case ReaderOp::Mp3Lyrics:
        w.str(a.text);
        break;
    case ReaderOp::TagDump:
        w.str(encodeTagDump(a.dump));
        break;
    case ReaderOp::RenderTag:
        w.u8(static_cast<uint8_t>(a.rendering.status));
        putLayout(w, a.rendering.layout);
        w.str(a.rendering.tag);
        w.str(a.rendering.id3v1);
        w.str(a.rendering.detail);
        break;
    case ReaderOp::Mp3Layout:
        putLayout(w, a.rendering.layout);
        break;
    case ReaderOp::Fingerprint:
        w.str(encodeFingerprintItems(a.fingerprint.items));
        w.i32(a.fingerprint.durationMs);
        w.str(a.fingerprint.error);
        break;
    case ReaderOp::Ping:
        break;
    }
    return w.take();
}

bool decodeAnswer(ReaderOp op, std::string_view bytes, ReaderAnswer& out)
{
    WireReader r(bytes);
    // Resetting first leaves the members of other ops at their defaults, whatever the caller
    // passed in.
    out = ReaderAnswer();
    out.ok = r.u8() != 0;
    switch (op) {
    case ReaderOp::Mp3Record:
    case ReaderOp::ShellRecord:
    case ReaderOp::FormatRecord:
        // The fields travel as a nested string; if that inner decoding fails, the whole answer
        // fails.
        if (!decodeAudioFields(r.str(), out.fields))
            return false;
        break;
    case ReaderOp::Mp3Summary:
        out.summary.frameCount = r.i32();
        out.summary.hasMcdi = r.u8();
        out.summary.hasUfid = r.u8();
        out.summary.hasLyrics = r.u8();
        out.summary.pictureCount = r.i32();
        break;
    case ReaderOp::Mp3Picture:
        out.picture.mime = r.str();
        out.picture.description = r.str();
        out.picture.type = r.i32();
        out.picture.size = r.u32();
        out.picture.data = r.str();
        break;
    case ReaderOp::Mp3Lyrics:
        out.text = r.str();
        break;
    case ReaderOp::TagDump:
        if (!decodeTagDump(r.str(), out.dump))
            return false;
        break;
    case ReaderOp::RenderTag:
        out.rendering.status = static_cast<RenderStatus>(r.u8());
        out.rendering.layout = getLayout(r);
        out.rendering.tag = r.str();
        out.rendering.id3v1 = r.str();
        out.rendering.detail = r.str();
        break;
    case ReaderOp::Mp3Layout:
        out.rendering.layout = getLayout(r);
        break;
    case ReaderOp::Fingerprint: {
        const std::string items = r.str();
        // An items string whose length is not a multiple of four is refused before it is decoded.
        if (items.size() % 4 != 0)
            return false;
        out.fingerprint.items = decodeFingerprintItems(items);
        out.fingerprint.durationMs = r.i32();
        out.fingerprint.error = r.str();
        break;
    }
    case ReaderOp::Ping:
        break;
    }
    // Trailing bytes fail the answer even when every field read well, so an answer built for
    // another op is refused.
    return r.ok() && r.atEnd();
}

ReaderAnswer executeRequest(const ReaderRequest& r)
{
    // A default answer has ok false, so the early return for a FIFO or device reports the file as
    // unreadable; a path that stat cannot find goes on to the readers.
    ReaderAnswer a;
    // A FIFO or device would keep a tag library waiting for a writer: such a name is not read.
    if (struct stat st {}; r.op != ReaderOp::Ping && ::stat(r.path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)
        && !S_ISDIR(st.st_mode))
        return a;
    // The fingerprint decodes every type itself; the other requests about FLAC, Ogg and AIFF
    // files are answered from their own reading.
    if (r.op != ReaderOp::Ping && r.op != ReaderOp::Fingerprint && formatKindOf(r.path))
        return executeFormatRequest(r);
    // Format kinds were answered above, so FormatRecord only gets here for a path of another kind
    // and keeps ok false.
    switch (r.op) {
    case ReaderOp::Mp3Record:
        // The callback receives the file's bytes, and only when flag is set does it correct the
        // texts through TagLib.
        a.ok = CUtil_MP3::readRecord(r.path, a.fields, [&](std::string_view bytes) {
            // The shell correction reads the texts again with TagLib, from the bytes in hand.
            CShellInfo shell;
            if (r.flag && shell.readMp3(bytes, r.path))
                applyShellInfo(shell, a.fields, true);
        });
        break;
    case ReaderOp::ShellRecord: {
        CShellInfo shell;
        // A ShellRecord succeeds only if the read worked and at least one value came back.
        a.ok = shell.read(r.path) && shell.deliveredAny();
        if (a.ok)
            applyShellInfo(shell, a.fields, false);
        break;
    }
    case ReaderOp::Mp3Summary:
        // Summary, Lyrics and TagDump always set ok to true, so a failed read shows up only as
        // empty content.
        a.summary = CUtil_MP3::readSummary(r.path);
        a.ok = true;
        break;
    case ReaderOp::Mp3Picture:
        if (auto p = CUtil_MP3::readPicture(r.path, r.index, r.flag)) {
            a.picture = std::move(*p);
            a.ok = true;
        }
        break;
    case ReaderOp::Mp3Lyrics:
        a.text = CUtil_MP3::readLyrics(r.path);
        a.ok = true;
        break;
    case ReaderOp::TagDump:
        a.dump = buildTagDump(r.path);
        a.ok = true;
        break;
    case ReaderOp::RenderTag: {
        TagWriteRequest request;
        if (decodeTagWriteRequest(r.data, request)) {
            a.rendering = renderTag(r.path, request);
            // If the request data cannot be decoded, rendering stays default; otherwise the
            // rendering is sent back with its status even when ok is false.
            a.ok = a.rendering.status == RenderStatus::Ok;
        }
        break;
    }
    case ReaderOp::Mp3Layout:
        a.rendering.layout = readMp3Layout(r.path, a.ok);
        break;
    case ReaderOp::Fingerprint:
        a.fingerprint = fingerprintFile(r.path);
        a.ok = a.fingerprint.ok();
        break;
    case ReaderOp::FormatRecord: // a path of another kind
        break;
    // Ping skips the stat check above, so it needs no path.
    case ReaderOp::Ping:
        a.ok = true;
        break;
    }
    return a;
}

} // namespace rh
