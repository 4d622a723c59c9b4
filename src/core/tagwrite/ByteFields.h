/*
 * ByteCursor reads a string_view from front to back. be, be64 and le32 all take their bytes
 * through take, so a single short read clears ok for good, and every later read gives 0 or an
 * empty view while the position stays where it was. putBe and putLe32 append to a growing string.
 * setBe32 overwrites four bytes that must already exist.
 */
#pragma once
// Fixed-width numbers inside the bytes of a container (FLAC, Ogg, MP4), read and written
// without ever going past the end: a reader gets 0 and a false `ok` instead.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rh {

class ByteCursor {
public:
    explicit ByteCursor(std::string_view bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    size_t position() const { return m_pos; }
    // After a failure this is 0, not the bytes still unread.
    size_t left() const { return m_ok ? m_bytes.size() - m_pos : 0; }

    uint32_t be(int width)
    {
        uint64_t v = 0;
        // Big-endian: bytes 01 02 03 for be(3) give 0x010203. When take fails, the view is empty,
        // the loop does not run and the result is 0.
        for (const char c : take(static_cast<size_t>(width)))
            v = (v << 8) | static_cast<uint8_t>(c);
        return static_cast<uint32_t>(v);
    }
    uint64_t be64()
    {
        const uint64_t high = be(4);
        // The high half is read first, so the eight bytes keep their big-endian order. If the high
        // read fails, the low read fails as well and the result is 0.
        return (high << 32) | be(4);
    }
    uint32_t le32()
    {
        uint32_t v = 0;
        const std::string_view b = take(4);
        // The walk runs from the last byte back to the first, so bytes 01 02 03 04 give
        // 0x04030201.
        for (size_t i = b.size(); i-- > 0;)
            v = (v << 8) | static_cast<uint8_t>(b[i]);
        return v;
    }
    std::string_view take(size_t n)
    {
        // Comparing n with the bytes left, rather than pos + n with the size, keeps a huge length
        // read from a file from wrapping around.
        if (!m_ok || n > m_bytes.size() - m_pos) {
            m_ok = false;
            return {};
        }
        const std::string_view out = m_bytes.substr(m_pos, n);
        m_pos += n;
        return out;
    }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
    bool m_ok = true;
};

// `width` of 1 to 8 bytes.
inline void putBe(std::string& out, uint64_t value, int width)
{
    for (int i = width - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline void putLe32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline void setBe32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * (3 - i))) & 0xFF);
}

} // namespace rh
