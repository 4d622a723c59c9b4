#pragma once
// Builds archive bytes by hand, independently of the writer under test, so tests can
// compare against the layout byte by byte and make files of old schemas and damaged files.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rhtest {

class Bytes {
public:
    Bytes& raw(std::string_view s) { m_b.append(s); return *this; }
    Bytes& bytes(std::initializer_list<int> list)
    {
        for (int v : list)
            m_b.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& u8(uint8_t v) { m_b.push_back(static_cast<char>(v)); return *this; }
    Bytes& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    Bytes& u64(uint64_t v) { return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32)); }
    Bytes& f64(double v)
    {
        uint64_t bits = 0;
        static_assert(sizeof bits == sizeof v);
        __builtin_memcpy(&bits, &v, sizeof v);
        return u64(bits);
    }
    Bytes& line(std::string_view s) { return raw(s).raw("\r\n"); }
    // An 8-bit string with the shortest length prefix (the text is taken as code-page bytes).
    Bytes& str(std::string_view s)
    {
        if (s.size() < 0xFF)
            u8(static_cast<uint8_t>(s.size()));
        else if (s.size() < 0xFFFE)
            u8(0xFF).u16(static_cast<uint16_t>(s.size()));
        else
            u8(0xFF).u16(0xFFFF).u32(static_cast<uint32_t>(s.size()));
        return raw(s);
    }
    Bytes& dateTime(int32_t status, double date) { return i32(status).f64(date); }
    Bytes& newClass(std::string_view name, uint16_t schema)
    {
        return u16(0xFFFF).u16(schema).u16(static_cast<uint16_t>(name.size())).raw(name);
    }
    Bytes& classRef(uint16_t index) { return u16(static_cast<uint16_t>(0x8000 | index)); }

    const std::string& text() const { return m_b; }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(m_b.data()); }
    size_t size() const { return m_b.size(); }

private:
    std::string m_b;
};

} // namespace rhtest
