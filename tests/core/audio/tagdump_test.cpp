/*
 * Tests the tag dump. buildTagDump reads an MP3 file's ID3 tag into frames with named fields and
 * byte counts, tagDumpRows turns it into rows of 15 columns, encodeTagDump and decodeTagDump carry
 * it through a byte string, and the CLI "tags" command prints it as a table. The files come from
 * makeMp3 and are tagged by mutagen as ID3v1, v2.3 or v2.4, or by a raw tag script.
 */
#include "core/audio/TagDump.h"
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

using namespace rh;

namespace {

// Returns the first frame with that name, as a pointer into d that stays valid while d lives, or
// nullptr when there is none.
const TagDumpFrame* frameNamed(const TagDump& d, const std::string& name)
{
    for (const auto& f : d.frames)
        if (f.name == name)
            return &f;
    return nullptr;
}

} // namespace

TEST(TagDump, Id3v1OnlyShowsConvertedFramesAndAppendedBytes)
{
    rhtest::TempDir dir;
    const std::string path = rhtest::makeMp3(dir, "v1.mp3", {"-b", "64", "-t"}, 1.0);
    rhtest::tagWithMutagen(path, 1, {"V1=Titel|Interpret|17"});
    const TagDump d = buildTagDump(path);
    // An ID3v1 tag is exactly 128 bytes at the end of the file, and with no ID3v2 tag nothing
    // comes before the audio.
    EXPECT_EQ(d.appendedBytes, 128);
    EXPECT_EQ(d.prependedBytes, 0);
    ASSERT_NE(frameNamed(d, "ID3FID_TITLE"), nullptr);
    // The v1 title and genre must show up as converted ID3v2 frames.
    EXPECT_NE(frameNamed(d, "ID3FID_CONTENTTYPE"), nullptr);
}

TEST(TagDump, PictureTypeTextHexDumpAndUnicodeText)
{
    rhtest::TempDir dir;
    const std::string path = rhtest::makeMp3(dir, "p.mp3", {"-b", "64"}, 1.0);
    rhtest::tagWithMutagen(path, 3, {"TIT2=Dvořák – Ödön", "APIC=1", "TPE1=x"});
    const TagDump d = buildTagDump(path);
    EXPECT_EQ(d.frameCount, 3);
    // The ID3v2 tag stands before the audio, so some bytes come before it.
    EXPECT_GT(d.prependedBytes, 0);

    const TagDumpFrame* title = frameNamed(d, "ID3FID_TITLE");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->textId, "TIT2");
    bool sawTitle = false;
    for (const auto& f : title->fields)
        sawTitle |= f.rawText == "Dvořák – Ödön";
    EXPECT_TRUE(sawTitle);

    const auto rows = tagDumpRows(d);
    bool sawCover = false;
    bool sawHex = false;
    for (const auto& row : rows) {
        // Every row has 15 columns. Column 13 holds the picture type text, column 6 the field name
        // and column 14 the field value.
        ASSERT_EQ(row.size(), 15u);
        sawCover |= row[13] == "3 (ID3PT_COVERFRONT)";
        if (row[6] == "ID3FN_DATA" && row[14].rfind("0x89504e47", 0) == 0) {
            sawHex = true;
            // The hex text is "0x" plus two digits per byte, so a dump cut at 50 bytes ends at 2 +
            // 100 = 102, where three spaces and a quote follow.
            EXPECT_EQ(row[14].find("   \""), 2 + 2 * 50u) << "at most 50 bytes are dumped"; // PNG fixture has >50 bytes
        }
    }
    EXPECT_TRUE(sawCover);
    EXPECT_TRUE(sawHex);

    TagDump back;
    ASSERT_TRUE(decodeTagDump(encodeTagDump(d), back));
    // The dump that comes back from the byte string must give the same rows as the original.
    EXPECT_EQ(tagDumpRows(back), rows);
}

TEST(TagDump, UnreadableFileGivesAnEmptyDump)
{
    const TagDump d = buildTagDump("/nonexistent/x.mp3");
    EXPECT_EQ(d.frameCount, 0);
    EXPECT_EQ(d.fileSize, 0);
    // Even with no frames and no file size, a single row is still produced.
    EXPECT_EQ(tagDumpRows(d).size(), 1u);
}

TEST(TagDump, CliPrintsTheTable)
{
    rhtest::TempDir dir;
    const std::string path = rhtest::makeMp3(dir, "c.mp3", {"-b", "64"}, 1.0);
    rhtest::tagWithMutagen(path, 3, {"TIT2=Grüße"});
    const auto r = rhtest::runCli({"tags", path});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The header columns are separated by tabs, and the UTF-8 title passes into the output
    // unchanged.
    EXPECT_NE(r.out.find("Frame ID\tFrame Beschreibung"), std::string::npos);
    EXPECT_NE(r.out.find("ID3FID_TITLE"), std::string::npos);
    EXPECT_NE(r.out.find("Grüße"), std::string::npos);
}

namespace {

// The text of the frame's field `fieldId` ("ID3FN_TEXT"), or "(fehlt)".
std::string fieldText(const TagDump& d, const std::string& frame, const std::string& field)
{
    // "(fehlt)" for a missing frame or field, so it cannot be mixed up with an empty text.
    const TagDumpFrame* f = frameNamed(d, frame);
    if (!f)
        return "(fehlt)";
    for (const auto& x : f->fields)
        if (x.name == field)
            return x.rawText;
    return "(fehlt)";
}

} // namespace

// An ID3v2.4 tag is listed frame by frame (id3lib alone reads none of it), and the texts are
// those of the frame's bytes: UTF-8, UTF-16 without byte order mark written little-endian, the
// values of a text frame with several.
TEST(TagDump, Id3v24FramesAndTextsAsTheFrameBytesSay)
{
    rhtest::TempDir dir;
    const std::string v24 = rhtest::makeMp3(dir, "v24.mp3", {"-b", "64"}, 1.0);
    rhtest::tagWithMutagen(v24, 4, {"TIT2=Grüße – 東京", "TPE1=Eins", "TCON=(13)Pop", "COMM=|deu|Kommentar é"});
    const TagDump d = buildTagDump(v24);
    // Four frames were written, so all four must be listed. id3lib alone would list none of them.
    EXPECT_EQ(d.frameCount, 4);
    EXPECT_GT(d.tagSize, 0);
    EXPECT_EQ(fieldText(d, "ID3FID_TITLE", "ID3FN_TEXT"), "Grüße – 東京");
    EXPECT_EQ(fieldText(d, "ID3FID_LEADARTIST", "ID3FN_TEXT"), "Eins");
    // The genre text is kept as written and not resolved into a genre name.
    EXPECT_EQ(fieldText(d, "ID3FID_CONTENTTYPE", "ID3FN_TEXT"), "(13)Pop");
    EXPECT_EQ(fieldText(d, "ID3FID_COMMENT", "ID3FN_TEXT"), "Kommentar é");

    const std::string v23 = rhtest::makeMp3(dir, "v23.mp3", {"-b", "64", "-t"}, 1.0);
    // The script writes a tag whose text is UTF-16 without a byte order mark, which must still
    // decode to the expected name.
    const auto r = rhtest::runProcess("/usr/bin/python3", {RILLENHOF_SOURCE_DIR "/tests/support/rawtag.py", v23, "utf16-no-bom"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(fieldText(buildTagDump(v23), "ID3FID_LEADARTIST", "ID3FN_TEXT"), "Roger Subirana");
}
