// The frames of an ID3v2 tag as this program walks and renders them, and the texts inside
// frames in every encoding, as a write reads and compares them.
#include "core/audio/Id3RawTag.h"
#include "core/audio/PrivateFrame.h"
#include "core/tagwrite/Id3FrameText.h"
#include "core/tagwrite/Id3v1Update.h"
#include "core/tagwrite/TagEditor.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;
using Texts = std::vector<std::string>;

struct UserTextCase {
    const char* what;
    std::string data;
    std::optional<Texts> texts;
};

TEST(TagFrames, UserTextsInEveryEncoding)
{
    const UserTextCase cases[] = {
        {"Latin-1 with a trailing zero", "\0GAIN\0-3 dB\0"s, Texts {"GAIN", "-3 dB"}},
        {"no description", "\0\0ohne Beschreibung"s, Texts {"", "ohne Beschreibung"}},
        {"description alone", "\0nur\0"s, Texts {"nur"}},
        {"Windows-1252 byte", "\0K\xF6ln\0x"s, Texts {"Köln", "x"}},
        {"UTF-16 little-endian", "\x01\xFF\xFE" "A\0\0\0\xFF\xFE\xFC\0"s, Texts {"A", "ü"}},
        {"UTF-16 big-endian by its mark", "\x01\xFE\xFF\0A\0\0\xFE\xFF\0\xFC"s, Texts {"A", "ü"}},
        {"UTF-16 little-endian without mark", "\x01R\0o\0g\0\0\0"s, Texts {"Rog"}},
        {"UTF-16 big-endian without mark", "\x01\0X\0I\0I"s, Texts {"XII"}},
        {"UTF-16BE", "\x02\0A\0\0\0B"s, Texts {"A", "B"}},
        {"UTF-8, several values", "\x03" "D\0eins\0zwei\xE2\x82\xAC"s, Texts {"D", "eins", "zwei€"}},
        {"unknown encoding", "\x04" "D\0x"s, std::nullopt},
        {"empty data", ""s, std::nullopt},
    };
    for (const UserTextCase& c : cases)
        EXPECT_EQ(rh::userTextsOf(c.data), c.texts) << c.what;
}

TEST(TagFrames, WalkKeepsFlagsAndStoredBytesAndRendersThemBack)
{
    // ID3v2.4: TIT2 plain, TXXX unsynchronised with a group byte (flags 0x42), then padding.
    const std::string v24 = "ID3\x04\0\0\0\0\0\x26"s + "TIT2\0\0\0\x04\0\0\0Neu"s + "TXXX\0\0\0\x04\0\x42\x07\0ab"s
                          + std::string(10, '\0');
    const auto read = rh::readRawTag(v24);
    ASSERT_TRUE(read.tag);
    const auto& frames = read.tag->frames;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].id, "TIT2");
    EXPECT_EQ(frames[0].data, "\0Neu"s);
    EXPECT_EQ(frames[1].format, 0x42);
    EXPECT_EQ(frames[1].data, "\x07\0ab"s);
    EXPECT_EQ(rh::frameContent(frames[1], 4), "\0ab"s);
    EXPECT_EQ(rh::renderRawTag(*read.tag, v24.size()), v24);

    // ID3v2.3 unsynchronised as a whole: the frames hold the resynchronised bytes, and the tag
    // is rendered without the scheme.
    const std::string frame = "RVAD\0\0\0\x03\0\0\xFF\xE0\x01"s;
    const std::string v23 = "ID3\x03\0\x80\0\0\0\x0E"s + rh::unsynchronised(frame);
    const auto unsynch = rh::readRawTag(v23);
    ASSERT_TRUE(unsynch.tag);
    ASSERT_EQ(unsynch.tag->frames.size(), 1u);
    EXPECT_EQ(unsynch.tag->frames[0].data, "\xFF\xE0\x01"s);
    EXPECT_EQ(rh::renderRawTag(*unsynch.tag, 0), "ID3\x03\0\0\0\0\0\x0D"s + frame);

    struct Bad {
        const char* what;
        std::string tag;
        rh::RawTagProblem problem;
    };
    const Bad bad[] = {
        {"frame past the end", "ID3\x03\0\0\0\0\0\x0F"s + "TIT2\0\0\0\x40\0\0\0abcd"s, rh::RawTagProblem::Unwalkable},
        {"junk behind the frames", "ID3\x03\0\0\0\0\0\x10"s + "TIT2\0\0\0\x01\0\0\0" "abcde"s,
         rh::RawTagProblem::Unwalkable},
        {"version 2.1", "ID3\x01\0\0\0\0\0\x0B"s + "TIT2\0\0\0\x01\0\0\0"s, rh::RawTagProblem::UnknownVersion},
        {"version 2.5", "ID3\x05\0\0\0\0\0\x00"s, rh::RawTagProblem::UnknownVersion},
    };
    for (const Bad& b : bad) {
        const auto r = rh::readRawTag(b.tag);
        EXPECT_FALSE(r.tag) << b.what;
        EXPECT_EQ(r.problem, b.problem) << b.what;
    }
}

TEST(TagFrames, CompressedFramesAreFound)
{
    const std::string plain = "ID3\x03\0\0\0\0\0\x0D"s + "TIT2\0\0\0\x03\0\0\0ab"s;
    const std::string compressed = "ID3\x03\0\0\0\0\0\x0D"s + "TIT2\0\0\0\x03\0\x80\0ab"s;
    EXPECT_FALSE(rh::hasCompressedFrame(*rh::readRawTag(plain).tag));
    EXPECT_TRUE(rh::hasCompressedFrame(*rh::readRawTag(compressed).tag));
}

// A text that starts with the three characters "ï»¿" would be written as the very bytes a
// reader takes for the UTF-8 mark: it goes as UTF-8 behind a mark of its own.
TEST(TagFrames, PrivateEntryStartingWithTheMarksCharactersComesBack)
{
    for (const std::string text : {"ï»¿Titel", "ï»¿", "ï»x"}) {
        EXPECT_EQ(rh::decodePrivateEntry(rh::encodePrivateEntry(text)), text) << text;
    }
    EXPECT_EQ(rh::encodePrivateEntry("ï»x"), "\xEF\xBB" "x");
}

TEST(TagFrames, Id3v1TakesTheNewValuesAsFarAsItCan)
{
    std::string old = "TAG"s + std::string(125, '\0');
    old.replace(3, 9, "Alt Titel");
    old.replace(33, 8, "Alt Band");
    old.replace(93, 4, "1999");
    old[126] = 7;
    old[127] = 17;
    rh::TagWriteRequest r;
    r.title = "Grüße aus einem sehr langen Titel über dreißig";
    r.comment = "Kommentar";
    r.track = 12;
    r.genre = "Pop";
    const std::string now = rh::updatedId3v1(old, r);
    ASSERT_EQ(now.size(), 128u);
    EXPECT_EQ(now.substr(3, 30), "Gr\xFC\xDF" "e aus einem sehr langen Ti");
    EXPECT_EQ(now.substr(33, 8), "Alt Band");    // not asked for: stays
    EXPECT_EQ(now.substr(93, 4), "1999");
    EXPECT_EQ(now.substr(97, 10), "Kommentar\0"s);
    EXPECT_EQ(now[125], '\0');
    EXPECT_EQ(now[126], 12);
    EXPECT_EQ(static_cast<unsigned char>(now[127]), 13u);
    rh::TagWriteRequest none;
    EXPECT_EQ(rh::updatedId3v1(old, none), old);
    rh::TagWriteRequest unknownGenre;
    unknownGenre.genre = "Deutschrock";
    EXPECT_EQ(static_cast<unsigned char>(rh::updatedId3v1(old, unknownGenre)[127]), 255u);
}

} // namespace

namespace {

// Readers undo an unsynchronised ID3v2.4 tag's scheme on every frame (mutagen) or only on the
// frames flagged so (TagLib): a frame this program adds to such a tag is both.
TEST(TagFrames, NewFrameInAnUnsynchronisedId3v24TagIsUnsynchronisedToo)
{
    rh::RawTag tag;
    tag.major = 4;
    tag.flags = 0x80;
    rh::TagWriteRequest r;
    r.title = "\xC3\xBF\xC3\xA0"; // "ÿà": the bytes FF E0 in ISO-8859-1
    rh::applyTagWrite(tag, r);
    ASSERT_EQ(tag.frames.size(), 1u);
    EXPECT_EQ(tag.frames[0].format, 0x02);
    EXPECT_EQ(tag.frames[0].data, "\0\xFF\0\xE0"s);
    EXPECT_EQ(rh::frameContent(tag.frames[0], 4), "\0\xFF\xE0"s);
}

} // namespace
