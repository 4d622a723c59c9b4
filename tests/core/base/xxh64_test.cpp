/*
 * Checks Xxh64 against fixed reference values, with and without a seed. It also checks that
 * feeding the same bytes in pieces through update gives the same digest as hashing them all at
 * once.
 */
#include "core/base/Xxh64.h"

#include <gtest/gtest.h>

#include <string>

using rh::Xxh64;

namespace {

// Byte i is i & 0xFF, which gives repeatable data of any length.
std::string counting(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += static_cast<char>(i & 0xFF);
    return s;
}

// Values of the reference library (libxxhash's XXH64).
TEST(Xxh64, MatchesTheReferenceValues)
{
    EXPECT_EQ(Xxh64::of(""), 0xef46db3751d8e999ULL);
    EXPECT_EQ(Xxh64::of("abc"), 0x44bc2cf5ad770999ULL);
    std::string kib;
    for (int i = 0; i < 4; ++i)
        kib += counting(256);
    EXPECT_EQ(Xxh64::of(kib + "xyz"), 0xe146cb31b65bc21aULL);
    std::string hex;
    for (int i = 0; i < 7; ++i)
        hex += "0123456789abcdef";
    // The second argument is a seed (12345 here), applied to 112 bytes of hex digits.
    EXPECT_EQ(Xxh64::of(hex, 12345), 0x11594ede4a14cefdULL);
}

TEST(Xxh64, PiecesOfAnySizeGiveTheWholeHash)
{
    const std::string data = counting(1000);
    // XXH64 works on 32-byte stripes, so these steps cover pieces shorter than, equal to, and
    // longer than one stripe, plus single bytes and very large pieces.
    for (size_t step : {1u, 7u, 31u, 32u, 33u, 500u}) {
        Xxh64 h;
        for (size_t pos = 0; pos < data.size(); pos += step)
            h.update(std::string_view(data).substr(pos, step));
        EXPECT_EQ(h.digest(), Xxh64::of(data)) << step;
    }
}

} // namespace
