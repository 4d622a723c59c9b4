/*
 * The FLAC picture layout, every number 32-bit big-endian: type, MIME length and MIME, description
 * length and description, 16 bytes of dimensions, then data length and data.
 */
#include "core/tagwrite/FlacPicture.h"

#include "core/tagwrite/ByteFields.h"

namespace rh {

std::string flacPictureBody(const PictureData& picture, uint32_t type)
{
    std::string out;
    putBe(out, type, 4);
    putBe(out, picture.mime.size(), 4);
    out += picture.mime;
    putBe(out, picture.description.size(), 4);
    out += picture.description;
    out.append(16, '\0'); // width, height, depth, colours
    putBe(out, picture.bytes.size(), 4);
    out += picture.bytes;
    return out;
}

std::optional<uint32_t> flacPictureType(std::string_view body)
{
    ByteCursor in(body);
    const uint32_t type = in.be(4);
    in.take(in.be(4));
    in.take(in.be(4));
    in.take(16);
    in.take(in.be(4));
    // A length past the end fails the cursor, and trailing bytes leave left() non-zero. Both are
    // rejected.
    if (!in.ok() || in.left() != 0)
        return std::nullopt;
    return type;
}

} // namespace rh
