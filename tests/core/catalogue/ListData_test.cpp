#include "core/base/Guid.h"
#include "core/catalogue/ListData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace {

TEST(ListData, NewRecordHasTheDefaults)
{
    const std::time_t before = std::time(nullptr);
    const CListData r("C:\\Musik\\a.mp3");
    EXPECT_EQ(r.m_strDateiname, "C:\\Musik\\a.mp3");
    for (int32_t v : {r.m_nDateigroesse, r.m_nBitRate, r.m_nSampleRate, r.m_nLaenge, r.m_nTrack, r.m_nJahr, r.m_nSortNr})
        EXPECT_EQ(v, -1);
    EXPECT_EQ(r.m_bVBR, 0);
    EXPECT_EQ(r.m_wFlags, LD_SICHTBAR);
    EXPECT_EQ(r.m_nDateityp, DATEITYP_UNBEKANNT); // derived only when asked or loaded
    EXPECT_TRUE(rh::isGuidText(r.m_strGuid)) << r.m_strGuid;
    EXPECT_EQ(r.m_dtDatei, rh::DateTime());
    // The list date is "now" in local time.
    EXPECT_TRUE(r.m_dtListe.isValid());
    EXPECT_LE(std::llabs(static_cast<long long>(r.m_dtListe.toTimeT() - before)), 2);
}

TEST(ListData, EveryRecordGetsItsOwnGuid)
{
    EXPECT_NE(CListData().m_strGuid, CListData().m_strGuid);
}

TEST(ListData, FileTypeFollowsTheExtensionWithoutRegardToCase)
{
    const struct {
        const char* path;
        int32_t type;
        int icon;
    } cases[] = {
        {"C:\\a\\b.Mp3", DATEITYP_MP3, 0},   {"/x/y.wav", DATEITYP_WAV, 1},  {"x.midi", DATEITYP_MIDI, 2},
        {"x.MID", DATEITYP_MIDI, 2},         {"x.wma", DATEITYP_WMA, 3},     {"D:\\m\\song.M4A", DATEITYP_M4A, 4},
        {"x.ogg", DATEITYP_UNBEKANNT, -1},   {"x.mp3.bak", DATEITYP_UNBEKANNT, -1},
        {"C:\\dir.mp3\\noext", DATEITYP_UNBEKANNT, -1}, {"/dir.wav/file", DATEITYP_UNBEKANNT, -1},
        {"", DATEITYP_UNBEKANNT, -1},
    };
    for (const auto& c : cases) {
        CListData r(c.path);
        r.setDateitypFromPath();
        EXPECT_EQ(r.dateityp(), c.type) << c.path;
        EXPECT_EQ(CListData::iconIndexOf(c.path), c.icon) << c.path;
    }
}

TEST(ListData, CopyKeepsSortNumberGuidAndFlagsOfTheTarget)
{
    CListData source("C:\\neu.mp3");
    source.m_strTitel = "Neu";
    source.m_nSortNr = 7;
    source.m_wFlags = LD_MARKIERT;
    source.m_nDateityp = DATEITYP_MP3;
    source.m_dtDatei = rh::DateTime(40000.5);
    source.m_strProjektdatei = "teil.rhof";

    CListData target("C:\\alt.mp3");
    target.m_nSortNr = 3;
    target.m_wFlags = LD_SICHTBAR | LD_NAVIGATION;
    const std::string guid = target.m_strGuid;

    target.copyFrom(source);
    EXPECT_EQ(target.m_strDateiname, "C:\\neu.mp3");
    EXPECT_EQ(target.m_strTitel, "Neu");
    EXPECT_EQ(target.m_nDateityp, DATEITYP_MP3);
    EXPECT_EQ(target.m_dtDatei, rh::DateTime(40000.5));
    EXPECT_EQ(target.m_strProjektdatei, "teil.rhof");
    EXPECT_EQ(target.m_nSortNr, 3);
    EXPECT_EQ(target.m_strGuid, guid);
    EXPECT_EQ(target.m_wFlags, LD_SICHTBAR | LD_NAVIGATION);
}

TEST(ListData, EachFlagSetterChangesOnlyItsBit)
{
    CListData r;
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
