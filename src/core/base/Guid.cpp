#include "core/base/Guid.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/random.h>

namespace rh {

namespace {

// Random bytes fetched in stock: a scan makes a GUID for every record, and one system call
// each was a noticeable part of its time. The stock belongs to its thread.
bool takeRandomBytes(uint8_t* out, size_t count)
{
    thread_local uint8_t stock[4096];
    thread_local size_t left = 0;
    if (left < count) {
        size_t got = 0;
        while (got < sizeof stock) {
            const ssize_t n = getrandom(stock + got, sizeof stock - got, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            got += static_cast<size_t>(n);
        }
        left = sizeof stock;
    }
    uint8_t* from = stock + sizeof stock - left;
    std::memcpy(out, from, count);
    std::memset(from, 0, count); // a byte is handed out once
    left -= count;
    return true;
}

} // namespace

std::string newGuidText()
{
    uint8_t b[16];
    if (!takeRandomBytes(b, sizeof b))
        return {};
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40); // version 4: random
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "{";
    text.reserve(38);
    for (size_t i = 0; i < sizeof b; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kHex[b[i] >> 4];
        text += kHex[b[i] & 0x0F];
    }
    text += '}';
    return text;
}

bool isGuidText(std::string_view t)
{
    if (t.size() != 38 || t.front() != '{' || t.back() != '}')
        return false;
    for (size_t i = 1; i < 37; ++i) {
        const char c = t[i];
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (c != '-')
                return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

} // namespace rh
