// The frames of an ID3v2 tag as this program walks them, and the texts of user text frames in
// every encoding, as a write compares them before and after.
#include "core/tagwrite/TagFrameIds.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

struct UserTextCase {
    const char* what;
    std::string data;
    std::optional<Texts> texts;
};

TEST(TagFrames, UserTextsInEveryEncoding)
{
    using namespace std::string_literals;
    const UserTextCase cases[] = {
        {"Latin-1 with a trailing zero", "\0GAIN\0-3 dB\0"s, Texts {"GAIN", "-3 dB"}},
        {"no description", "\0\0ohne Beschreibung"s, Texts {"", "ohne Beschreibung"}},
        {"description alone", "\0nur\0"s, Texts {"nur"}},
        {"Windows-1252 byte", "\0K\xF6ln\0x"s, Texts {"Köln", "x"}},
        {"UTF-16 little-endian", "\x01\xFF\xFE" "A\0\0\0\xFF\xFE\xFC\0"s, Texts {"A", "ü"}},
        {"UTF-16 big-endian by its mark", "\x01\xFE\xFF\0A\0\0\xFE\xFF\0\xFC"s, Texts {"A", "ü"}},
        {"UTF-16BE without mark", "\x02\0A\0\0\0B"s, Texts {"A", "B"}},
        {"UTF-8, several values", "\x03" "D\0eins\0zwei\xE2\x82\xAC"s, Texts {"D", "eins", "zwei€"}},
        {"unknown encoding", "\x04" "D\0x"s, std::nullopt},
        {"empty data", ""s, std::nullopt},
    };
    for (const UserTextCase& c : cases)
        EXPECT_EQ(rh::userTextsOf(c.data), c.texts) << c.what;
}

TEST(TagFrames, FramesAndWhetherTheirDataIsPlain)
{
    using namespace std::string_literals;
    // ID3v2.4: TIT2 plain, TXXX unsynchronised (flag 0x02), then padding.
    const std::string v24 = "ID3\x04\0\0\0\0\0\x24"s + "TIT2\0\0\0\x04\0\0\0Neu"s + "TXXX\0\0\0\x04\0\x02\0\0ab"s
                          + std::string(10, '\0');
    const auto frames = rh::framesOf(v24);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 2u);
    EXPECT_EQ((*frames)[0].id, "TIT2");
    EXPECT_EQ((*frames)[0].data, "\0Neu"s);
    EXPECT_TRUE((*frames)[0].plain);
    EXPECT_EQ((*frames)[1].id, "TXXX");
    EXPECT_FALSE((*frames)[1].plain);
    EXPECT_EQ(rh::frameIdsOf(v24), (std::vector<std::string> {"TIT2", "TXXX"}));
    // A frame running past the tag's end: the tag cannot be walked.
    EXPECT_FALSE(rh::framesOf("ID3\x03\0\0\0\0\0\x0F"s + "TIT2\0\0\0\x40\0\0\0abcd"s));
}

} // namespace
