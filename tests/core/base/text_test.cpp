#include "core/base/Text.h"

#include <gtest/gtest.h>

using namespace rh;

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    EXPECT_TRUE(fitsCp1252(utf8));
    EXPECT_EQ(utf8ToCp1252(utf8), all);
}

TEST(Cp1252, MapsTheSpecialRangeAndRefusesOtherCharacters)
{
    EXPECT_EQ(cp1252ToUtf8("\x80\x9f\xe4\xdf"), "€Ÿäß");
    EXPECT_EQ(utf8ToCp1252("Grüße €"), "Gr\xfc\xdf" "e \x80");
    EXPECT_TRUE(fitsCp1252("Müller – Café"));
    EXPECT_FALSE(fitsCp1252("Dvořák"));
    EXPECT_FALSE(fitsCp1252("東京"));
    EXPECT_FALSE(fitsCp1252("name\xff.mp3")); // not UTF-8 at all
    EXPECT_EQ(utf8ToCp1252("東"), "?");
}

TEST(Utf16, InvalidBytesTravelAsLoneSurrogates)
{
    const std::string raw = "Lied \xe4\xff\xc3.mp3 東京 𝄞"; // Latin-1 bytes inside otherwise UTF-8
    const std::u16string wide = utf8ToUtf16(raw);
    EXPECT_NE(wide.find(char16_t(0xDCE4)), std::u16string::npos);
    EXPECT_EQ(utf16ToUtf8(wide), raw);
    EXPECT_FALSE(isValidUtf8(raw));
}

TEST(Utf8, RejectsOverlongAndSurrogateForms)
{
    for (const char* bad : {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"})
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
    EXPECT_TRUE(isValidUtf8("ä€𝄞"));
}

TEST(CaseFolding, SortFoldsOnlyAToZ)
{
    EXPECT_EQ(compareNoCaseAZ("abc", "ABC"), 0);
    EXPECT_GT(compareNoCaseAZ("ä", "z"), 0);  // ä sorts after z
    EXPECT_NE(compareNoCaseAZ("ä", "Ä"), 0);  // umlauts are not folded
    EXPECT_LT(compareNoCaseAZ("_", "a"), 0);  // folds to lower case, like the C run-time
    EXPECT_LT(compareNoCaseAZ("ab", "abc"), 0);
    // Order follows the code page's bytes: € (0x80) before ü (0xFC), unlike UTF-8 byte order.
    EXPECT_LT(compareNoCaseAZ("€", "ü"), 0);
}

TEST(CaseFolding, CodePageUpperCaseMapsUmlauts)
{
    EXPECT_EQ(toUpperCodePage("äöü straße œ ÿ"), "ÄÖÜ STRAßE Œ Ÿ");
    EXPECT_EQ(toUpperCodePage("c:\\musik"), "C:\\MUSIK");
    EXPECT_EQ(toUpperCodePage("µ"), "µ"); // the code page has no upper case for it
}

TEST(DisplayText, BytesThatAreNotUtf8ShowAsTheirCodePageCharacters)
{
    struct Case {
        std::string stored, shown;
    };
    const Case cases[] = {
        {"Caf\xe9 latin1.mp3", "Café latin1.mp3"},
        {"M\xfcsik \x80.mp3", "Müsik €.mp3"},
        {"Grüße – 東京.mp3", "Grüße – 東京.mp3"},   // valid UTF-8 stays as it is
        {"mixed \xc3\xa4 \xe4", "mixed ä ä"},      // a valid ä beside a Latin-1 one
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rh::displayUtf8(c.stored), c.shown) << c.stored;
}
