// The private frame's entries: Windows-1252 where the text fits (as every installation has
// always written them), UTF-8 after its byte order mark otherwise; read back either way.
#include "TagWriteFixture.h"

#include "core/audio/PrivateFrame.h"
#include "core/audio/Util_MP3.h"
#include "core/tagwrite/PrivateFrameWrite.h"

using namespace rh;

TEST(PrivateEntries, Windows1252WhereTheTextFitsElseUtf8WithItsMark)
{
    struct Case {
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        {"Straße", "Stra\xDF" "e"},
        {"5 €", "5 \x80"},
        {"", ""},
        {"東京 ß", "\xEF\xBB\xBF" "東京 ß"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodePrivateEntry(c.text), c.bytes) << c.text;
        EXPECT_EQ(decodePrivateEntry(c.bytes), c.text) << c.text;
    }
    // A mark followed by bytes that are no UTF-8 is read as Windows-1252, whole.
    EXPECT_EQ(decodePrivateEntry("\xEF\xBB\xBF\xFF"), "ï»¿ÿ");
}

TEST(PrivateEntries, ReaderDecodesFramesOfOtherInstallations)
{
    rhtest::TempDir dir;
    const std::string path = rhtest::makeMp3(dir, "p.mp3", {"-b", "64"}, 0.5);
    // count 4: keyword "Grüße" in Windows-1252, rating "1", tempo in UTF-8 with its mark, user 1 "ä€"
    const std::string data = "0104" "0600" "4772fcdf65" "00" "0200" "3100" "0a00" "efbbbfe69db1e4baac" "00"
                             "0300" "e480" "00";
    rhtest::tagWithMutagen(path, 3, {"PRIV=Rillenhof|" + data});
    AudioFields f;
    ASSERT_TRUE(CUtil_MP3::readRecord(path, f));
    EXPECT_EQ(f.suchbegriff, "Grüße");
    EXPECT_EQ(f.bewertung, "1");
    EXPECT_EQ(f.tempo, "東京");
    EXPECT_EQ(f.user1, "ä€");
}

class PrivateFrameWrite : public rhtest::TagWriteTest {};

TEST_F(PrivateFrameWrite, ChangesOnlyTheOwnPrivateFrame)
{
    const std::string path = mp3("k.mp3", 3, {"TIT2=Titel", "TPE2=Band", "APIC=2", "PRIV=other.example|ff",
                                              "PRIV=Rillenhof|010102007800"});
    const auto before = rhtest::readWithMutagen(path);
    const auto outcome = writePrivateFrame(path, {"Suche", "", "120", "", "", "", "Live", "Gast"}, m_pool);
    ASSERT_TRUE(outcome.ok) << outcome.reason;
    auto seen = rhtest::readWithMutagen(path);
    const auto fields = m_pool.call({ReaderOp::Mp3Record, path});
    ASSERT_TRUE(fields && fields->ok);
    EXPECT_EQ(fields->fields.suchbegriff, "Suche");
    EXPECT_EQ(fields->fields.tempo, "120");
    EXPECT_EQ(fields->fields.albumzusatz, "Live");
    EXPECT_EQ(fields->fields.coInterpret, "Gast");
    EXPECT_NE(seen.at("PRIV:Rillenhof"), before.at("PRIV:Rillenhof"));
    seen.erase("PRIV:Rillenhof");
    auto unchanged = before;
    unchanged.erase("PRIV:Rillenhof");
    EXPECT_EQ(seen, unchanged); // every other frame, the ID3v1 state and the audio as they were

    // All eight empty: nothing is written.
    const std::string bytes = rhtest::readFile(path);
    EXPECT_TRUE(writePrivateFrame(path, {}, m_pool).ok);
    EXPECT_EQ(rhtest::readFile(path), bytes);
}
