/*
 * Tests CListData in memory: the defaults of a new record, the guid each record draws, how file
 * type and icon index follow the path's extension, and what copyFrom leaves alone. They also check
 * that text fields and flag bits change independently.
 */
#include "core/base/Guid.h"
#include "core/catalogue/ListData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

namespace {

TEST(ListData, NewRecordHasTheDefaults)
{
    // Taken before construction so the list date, set to the current time, can be checked to lie
    // within two seconds of it.
    const std::time_t before = std::time(nullptr);
    const CListData r("C:\\Musik\\a.mp3");
    EXPECT_EQ(r.dateiname(), "C:\\Musik\\a.mp3");
    for (int32_t v : {r.m_nDateigroesse, r.m_nBitRate, r.m_nSampleRate, r.m_nLaenge, r.m_nTrack, r.m_nJahr, r.m_nSortNr})
        EXPECT_EQ(v, -1);
    EXPECT_EQ(r.m_bVBR, 0);
    EXPECT_EQ(r.m_wFlags, LD_SICHTBAR);
    EXPECT_EQ(r.m_nDateityp, DATEITYP_UNBEKANNT); // derived only when asked or loaded
    EXPECT_TRUE(rh::isGuidText(r.guid())) << r.guid();
    EXPECT_EQ(r.m_dtDatei, rh::DateTime());
    // The list date is "now" in local time.
    EXPECT_TRUE(r.m_dtListe.isValid());
    EXPECT_LE(std::llabs(static_cast<long long>(r.m_dtListe.toTimeT() - before)), 2);
}

TEST(ListData, EveryRecordGetsItsOwnGuid)
{
    // Two temporaries built one after the other must still get different guids.
    EXPECT_NE(CListData().guid(), CListData().guid());
}

TEST(ListData, FileTypeFollowsTheExtensionWithoutRegardToCase)
{
    // Only the last extension counts and its case is ignored. An extension on a folder name, a
    // trailing .bak or an empty path gives unknown with icon -1. Both spellings of MIDI, OGG and
    // AIFF share one type and icon.
    const struct {
        const char* path;
        int32_t type;
        int icon;
    } cases[] = {
        {"C:\\a\\b.Mp3", DATEITYP_MP3, 0},   {"/x/y.wav", DATEITYP_WAV, 1},  {"x.midi", DATEITYP_MIDI, 2},
        {"x.MID", DATEITYP_MIDI, 2},         {"x.wma", DATEITYP_WMA, 3},     {"D:\\m\\song.M4A", DATEITYP_M4A, 4},
        {"x.FLAC", DATEITYP_FLAC, 5},        {"x.ogg", DATEITYP_OGG, 6},     {"x.Oga", DATEITYP_OGG, 6},
        {"x.opus", DATEITYP_OPUS, 7},        {"x.aif", DATEITYP_AIFF, 8},    {"x.AIFF", DATEITYP_AIFF, 8},
        {"x.aifc", DATEITYP_UNBEKANNT, -1},  {"x.ogx", DATEITYP_UNBEKANNT, -1},
        {"x.mp3.bak", DATEITYP_UNBEKANNT, -1},
        {"C:\\dir.mp3\\noext", DATEITYP_UNBEKANNT, -1}, {"/dir.wav/file", DATEITYP_UNBEKANNT, -1},
        {"", DATEITYP_UNBEKANNT, -1},
    };
    for (const auto& c : cases) {
        CListData r(c.path);
        // Needed because the constructor leaves the type unknown.
        r.setDateitypFromPath();
        EXPECT_EQ(r.dateityp(), c.type) << c.path;
        // iconIndexOf is static and works on the path alone, with no record.
        EXPECT_EQ(CListData::iconIndexOf(c.path), c.icon) << c.path;
    }
}

// copyFrom takes every field of the source except the target's own sort number, guid and flags.
TEST(ListData, CopyKeepsSortNumberGuidAndFlagsOfTheTarget)
{
    CListData source("C:\\neu.mp3");
    source.setTitel("Neu");
    source.m_nSortNr = 7;
    source.m_wFlags = LD_MARKIERT;
    source.m_nDateityp = DATEITYP_MP3;
    source.m_dtDatei = rh::DateTime(40000.5);
    source.setProjektdatei("teil.rhof");

    CListData target("C:\\alt.mp3");
    target.m_nSortNr = 3;
    target.m_wFlags = LD_SICHTBAR | LD_NAVIGATION;
    // Copied before copyFrom so the later check compares with the guid the target had.
    const std::string guid(target.guid());

    target.copyFrom(source);
    EXPECT_EQ(target.dateiname(), "C:\\neu.mp3");
    EXPECT_EQ(target.titel(), "Neu");
    EXPECT_EQ(target.m_nDateityp, DATEITYP_MP3);
    EXPECT_EQ(target.m_dtDatei, rh::DateTime(40000.5));
    EXPECT_EQ(target.projektdatei(), "teil.rhof");
    EXPECT_EQ(target.m_nSortNr, 3);
    EXPECT_EQ(target.guid(), guid);
    EXPECT_EQ(target.m_wFlags, LD_SICHTBAR | LD_NAVIGATION);
}

TEST(ListData, EachTextFieldHoldsItsOwnText)
{
    CListData r(CListData::ForLoading {});
    // Field i gets i + 1 copies of letter 'a' + i, so every text differs: index 7 gives
    // "hhhhhhhh", the album, and index 9 ten j's, the comment.
    for (size_t i = 0; i < kListTextCount; ++i)
        r.setText(static_cast<ListText>(i), std::string(i + 1, static_cast<char>('a' + i)));
    for (size_t i = 0; i < kListTextCount; ++i)
        EXPECT_EQ(r.text(static_cast<ListText>(i)), std::string(i + 1, static_cast<char>('a' + i))) << i;
    EXPECT_EQ(r.titel(), r.text(ListText::Titel));
    EXPECT_EQ(r.url(), r.text(ListText::Url));
    r.setGenre("");
    EXPECT_EQ(r.genre(), "");
    EXPECT_EQ(r.album(), "hhhhhhhh"); // the neighbours stay
    EXPECT_EQ(r.kommentar(), "jjjjjjjjjj");
}

TEST(ListData, SettersTakeViewsOfTheSameRecord)
{
    CListData r(CListData::ForLoading {});
    r.setTitel("Ein langer Titel, der nicht in den kleinen Puffer passt");
    r.setInterpret("Interpret");
    // Skipping the 4 characters "Ein " and taking 6 leaves "langer".
    r.setTitel(r.titel().substr(4, 6));   // a part of the field itself
    EXPECT_EQ(r.titel(), "langer");
    // Album is set before interpret is overwritten, so it still receives the old interpret text.
    r.setAlbum(r.interpret());            // another field of the record
    r.setInterpret(r.titel());
    EXPECT_EQ(r.album(), "Interpret");
    EXPECT_EQ(r.interpret(), "langer");
    r.setKommentar(std::string(300, 'k'));
    r.setKommentar(r.kommentar());        // the whole field
    EXPECT_EQ(r.kommentar(), std::string(300, 'k'));
}

TEST(ListData, EachFlagSetterChangesOnlyItsBit)
{
    CListData r;
    // The high byte holds bits no setter names; every call must leave them as they are.
    r.m_wFlags = 0xFF00 | LD_MARKIERT | LD_SICHTBAR;
    r.setNavigation(true);
    EXPECT_EQ(r.m_wFlags, 0xFF00 | LD_MARKIERT | LD_SICHTBAR | LD_NAVIGATION);
    r.setMarked(false);
    EXPECT_EQ(r.m_wFlags, 0xFF00 | LD_SICHTBAR | LD_NAVIGATION);
    r.setVisible(false);
    r.setNavigation(false);
    EXPECT_EQ(r.m_wFlags, 0xFF00);
    EXPECT_FALSE(r.isMarked() || r.isVisible() || r.hasNavigation());
}

} // namespace
