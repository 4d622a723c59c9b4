/*
 * Computes XXH64 piece by piece. update runs whole 32-byte stripes through four accumulator lanes
 * and keeps fewer than 32 leftover bytes in m_buffer. digest folds the lanes, the total length and
 * the buffered tail into the result without changing the state, so more bytes may still follow. of
 * is the one-shot form.
 */
#include "core/base/Xxh64.h"

#include <cstring>

namespace rh {
namespace {

constexpr uint64_t kP1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t kP2 = 0xC2B2AE3D27D4EB4FULL;
constexpr uint64_t kP3 = 0x165667B19E3779F9ULL;
constexpr uint64_t kP4 = 0x85EBCA77C2B2AE63ULL;
constexpr uint64_t kP5 = 0x27D4EB2F165667C5ULL;

// Every caller passes r from 1 to 31, so neither shift is by 64.
uint64_t rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

uint64_t read64(const unsigned char* p)
{
    uint64_t v = 0;
    // Little-endian whatever the host order: p[7] ends up in the top byte.
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

uint32_t read32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t round(uint64_t acc, uint64_t input)
{
    acc += input * kP2;
    acc = rotl(acc, 31);
    return acc * kP1;
}

uint64_t mergeRound(uint64_t acc, uint64_t val)
{
    acc ^= round(0, val);
    return acc * kP1 + kP4;
}

} // namespace

Xxh64::Xxh64(uint64_t seed)
    : m_acc {seed + kP1 + kP2, seed + kP2, seed, seed - kP1}
    , m_seed(seed)
{
}

void Xxh64::update(std::string_view bytes)
{
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    m_total += n;
    // Under 32 bytes in all: the bytes are only buffered and no round runs.
    if (m_buffered + n < 32) {
        std::memcpy(m_buffer + m_buffered, p, n);
        m_buffered += n;
        return;
    }
    // The buffered stripe is completed first with the head of the new bytes, so stripes follow the
    // stream and not each call's boundaries.
    if (m_buffered) {
        const size_t fill = 32 - m_buffered;
        std::memcpy(m_buffer + m_buffered, p, fill);
        for (int i = 0; i < 4; ++i)
            m_acc[i] = round(m_acc[i], read64(m_buffer + 8 * i));
        p += fill;
        n -= fill;
        m_buffered = 0;
    }
    // The lanes are kept in locals for the stripe loop and stored back after it.
    uint64_t a0 = m_acc[0], a1 = m_acc[1], a2 = m_acc[2], a3 = m_acc[3];
    for (; n >= 32; p += 32, n -= 32) {
        a0 = round(a0, read64(p));
        a1 = round(a1, read64(p + 8));
        a2 = round(a2, read64(p + 16));
        a3 = round(a3, read64(p + 24));
    }
    m_acc[0] = a0, m_acc[1] = a1, m_acc[2] = a2, m_acc[3] = a3;
    // The tail of fewer than 32 bytes waits for the next update or for digest.
    std::memcpy(m_buffer, p, n);
    m_buffered = n;
}

void Xxh64::updateNumber(uint64_t value)
{
    // Example: 0x0102 goes in as 02 01 00 00 00 00 00 00 on any host.
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    update(std::string_view(bytes, 8));
}

uint64_t Xxh64::digest() const
{
    uint64_t h;
    // A stream shorter than 32 bytes never ran a round, so the lanes are unused and the seed
    // starts the hash instead.
    if (m_total >= 32) {
        h = rotl(m_acc[0], 1) + rotl(m_acc[1], 7) + rotl(m_acc[2], 12) + rotl(m_acc[3], 18);
        for (uint64_t acc : m_acc)
            h = mergeRound(h, acc);
    } else {
        h = m_seed + kP5;
    }
    // For a 40-byte stream, one stripe sits in the lanes and the last 8 buffered bytes take one
    // 8-byte step below.
    h += m_total;
    const unsigned char* p = m_buffer;
    size_t n = m_buffered;
    for (; n >= 8; p += 8, n -= 8)
        h = rotl(h ^ round(0, read64(p)), 27) * kP1 + kP4;
    if (n >= 4) {
        h = rotl(h ^ (uint64_t(read32(p)) * kP1), 23) * kP2 + kP3;
        p += 4;
        n -= 4;
    }
    for (; n > 0; ++p, --n)
        h = rotl(h ^ (*p * kP5), 11) * kP1;
    // The final shifts and multiplies mix the high bits into the low ones.
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    h ^= h >> 32;
    return h;
}

uint64_t Xxh64::of(std::string_view bytes, uint64_t seed)
{
    Xxh64 h(seed);
    h.update(bytes);
    return h.digest();
}

} // namespace rh
