/*
 * Serves TagLib's reads from a byte view; every write-side call does nothing.
 */
#include "core/audio/MemoryStream.h"

#include <algorithm>

namespace rh {

// Reading at or past the end returns an empty block; otherwise the block is clipped to the bytes
// left and the position moves by its length.
TagLib::ByteVector MemoryStream::readBlock(unsigned long length)
{
    const auto size = static_cast<long>(m_bytes.size());
    if (m_position >= size)
        return {};
    const auto n = static_cast<long>(std::min<unsigned long>(length, static_cast<unsigned long>(size - m_position)));
    TagLib::ByteVector block(m_bytes.data() + m_position, static_cast<unsigned int>(n));
    m_position += n;
    return block;
}

void MemoryStream::seek(long offset, Position p)
{
    const long base = p == Beginning ? 0 : p == Current ? m_position : static_cast<long>(m_bytes.size());
    if (base + offset >= 0) // a file's position does not go below its start either
        m_position = base + offset;
}

} // namespace rh
