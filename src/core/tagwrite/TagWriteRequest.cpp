/*
 * Turns a TagWriteRequest into a flat byte string and back with the Wire writer and reader. Each
 * optional member goes out as a presence byte (1 or 0), followed by its value only when it is
 * present; the picture uses the same scheme for its three strings. Decoding must read the fields
 * in exactly the order that encoding writes them. A member added to the request therefore has to
 * go in at the same place in both functions.
 */
#include "core/tagwrite/TagWriteRequest.h"

#include "core/base/Wire.h"

namespace rh {
namespace {

void putText(WireWriter& w, const std::optional<std::string>& t)
{
    // The presence byte comes first so the reader knows whether a value follows; an absent text
    // costs one byte.
    w.u8(t ? 1 : 0);
    if (t)
        w.str(*t);
}

std::optional<std::string> getText(WireReader& r)
{
    // Any nonzero presence byte counts as present, not only 1.
    if (r.u8() == 0)
        return std::nullopt;
    return r.str();
}

void putNumber(WireWriter& w, const std::optional<int32_t>& n)
{
    w.u8(n ? 1 : 0);
    if (n)
        w.i32(*n);
}

std::optional<int32_t> getNumber(WireReader& r)
{
    if (r.u8() == 0)
        return std::nullopt;
    return r.i32();
}

} // namespace

bool TagWriteRequest::hasOwnFields() const
{
    for (const auto& f : own)
        if (f)
            return true;
    return false;
}

bool TagWriteRequest::isEmpty() const
{
    // Lyrics that are present but empty count as no change. A request with only strip set is not
    // empty.
    return !title && !artist && !album && !comment && !genre && !year && !track && !hasOwnFields() && !picture
        && !removePictures && !(lyrics && !lyrics->empty()) && !removeLyrics && !strip;
}

std::string encodeTagWriteRequest(const TagWriteRequest& r)
{
    WireWriter w;
    putText(w, r.title);
    putText(w, r.artist);
    putText(w, r.album);
    putText(w, r.comment);
    putText(w, r.genre);
    putNumber(w, r.year);
    putNumber(w, r.track);
    // All eight own slots are written, present or not, so the decoder always reads exactly eight.
    for (const auto& f : r.own)
        putText(w, f);
    w.u8(r.picture ? 1 : 0);
    if (r.picture) {
        w.str(r.picture->mime);
        w.str(r.picture->description);
        w.str(r.picture->bytes);
    }
    // The bools go out as u8 through implicit conversion, giving 0 or 1.
    w.u8(r.removePictures);
    putText(w, r.lyrics);
    w.u8(r.removeLyrics);
    w.u8(r.strip);
    return w.take();
}

bool decodeTagWriteRequest(std::string_view bytes, TagWriteRequest& out)
{
    WireReader r(bytes);
    // Resets every member first, so nothing from an earlier content of out survives.
    out = TagWriteRequest();
    out.title = getText(r);
    out.artist = getText(r);
    out.album = getText(r);
    out.comment = getText(r);
    out.genre = getText(r);
    out.year = getNumber(r);
    out.track = getNumber(r);
    for (auto& f : out.own)
        f = getText(r);
    if (r.u8() != 0) {
        PictureData p;
        p.mime = r.str();
        p.description = r.str();
        p.bytes = r.str();
        out.picture = std::move(p);
    }
    out.removePictures = r.u8() != 0;
    out.lyrics = getText(r);
    out.removeLyrics = r.u8() != 0;
    out.strip = r.u8() != 0;
    // True only if no read failed and no byte is left over, so trailing bytes make the decode
    // fail. On false, out may be partly filled.
    return r.ok() && r.atEnd();
}

} // namespace rh
