#pragma once
// A small bounds-checked byte format for messages between our own processes (reader
// workers and the program): little-endian integers and length-prefixed byte strings.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace rh {

class WireWriter {
public:
    void u8(uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void str(std::string_view s)
    {
        u32(static_cast<uint32_t>(s.size()));
        m_out.append(s);
    }
    const std::string& bytes() const { return m_out; }
    std::string take() { return std::move(m_out); }

private:
    std::string m_out;
};

// Every read checks what is left; after the first failure ok() stays false and reads give 0/"".
class WireReader {
public:
    explicit WireReader(std::string_view in) : m_in(in) {}
    uint8_t u8()
    {
        if (!need(1))
            return 0;
        return static_cast<uint8_t>(m_in[m_pos++]);
    }
    uint32_t u32()
    {
        if (!need(4))
            return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(m_in[m_pos + i])) << (8 * i);
        m_pos += 4;
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    std::string str()
    {
        const uint32_t n = u32();
        if (!need(n))
            return {};
        std::string s(m_in.substr(m_pos, n));
        m_pos += n;
        return s;
    }
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_in.size(); }

private:
    bool need(size_t n)
    {
        if (!m_ok || m_in.size() - m_pos < n)
            return m_ok = false;
        return true;
    }
    std::string_view m_in;
    size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace rh
