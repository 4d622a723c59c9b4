/*
 * Tests the per-column comparison and the multi-key record comparison. The first test fills two
 * blank records so that a sorts before b in one column. It then checks that the order is
 * antisymmetric and reflexive, and that no other column sees the change, apart from the two
 * columns that both read the file path. Further tests cover column numbers outside the range, the
 * order of invalid and null dates, and how compareRecords walks its keys with their directions
 * while counting one loop step per key it examines.
 */
#include "core/ordering/RecordCompare.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using rh::compareByColumn;

// One case per column: the column number and a filler that writes differing values into a and b so
// that a must compare lower.
struct ColumnCase {
    int column;
    std::function<void(CListData&, CListData&)> fill; // makes a < b
};

// Returns a record built with the loading constructor and no field set, so that in each case only
// the filled field differs between a and b.
CListData blank()
{
    CListData r(CListData::ForLoading {});
    return r;
}

TEST(RecordCompare, EveryColumnOrdersItsField)
{
    // Several cases check more than plain order. "apfel" before "Birne" and "A" before "b" show
    // that letters compare without case. Track -1 before 1 and size -5 before 2000000000 show
    // signed order. Sort number 2 before 10 is numeric, not text, order. In the list date case an
    // invalid date comes first although its value 5.0 is larger than the valid 1.0.
    const std::vector<ColumnCase> cases = {
        {COL_KENNZEICHEN, [](CListData& a, CListData& b) { a.m_nDateityp = DATEITYP_WAV, b.m_nDateityp = DATEITYP_MP3; }},
        {COL_TITEL, [](CListData& a, CListData& b) { a.setTitel("apfel"), b.setTitel("Birne"); }},
        {COL_INTERPRET, [](CListData& a, CListData& b) { a.setInterpret("A"), b.setInterpret("b"); }},
        {COL_ALBUM, [](CListData& a, CListData& b) { a.setAlbum("A"), b.setAlbum("b"); }},
        {COL_GENRE, [](CListData& a, CListData& b) { a.setGenre("Pop"), b.setGenre("rock"); }},
        {COL_TRACK, [](CListData& a, CListData& b) { a.m_nTrack = -1, b.m_nTrack = 1; }},
        {COL_JAHR, [](CListData& a, CListData& b) { a.m_nJahr = 1999, b.m_nJahr = 2000; }},
        {COL_KOMMENTAR, [](CListData& a, CListData& b) { a.setKommentar(""), b.setKommentar("x"); }},
        {COL_SUCHBEGRIFF, [](CListData& a, CListData& b) { a.setSuchbegriff("a"), b.setSuchbegriff("B"); }},
        // only the name with extension counts, not the folder
        {COL_DATEINAME, [](CListData& a, CListData& b) { a.setDateiname("Z:\\z\\a.mp3"), b.setDateiname("C:\\a\\b.mp3"); }},
        {COL_DATEIGROESSE, [](CListData& a, CListData& b) { a.m_nDateigroesse = -5, b.m_nDateigroesse = 2000000000; }},
        {COL_VERSION, [](CListData& a, CListData& b) { a.setVersion("MPEG 1"), b.setVersion("MPEG 2"); }},
        {COL_LAYER, [](CListData& a, CListData& b) { a.setLayer("Layer 1"), b.setLayer("Layer 3"); }},
        {COL_BITRATE, [](CListData& a, CListData& b) { a.m_nBitRate = 128, b.m_nBitRate = 320; }},
        {COL_SAMPLERATE, [](CListData& a, CListData& b) { a.m_nSampleRate = 44100, b.m_nSampleRate = 48000; }},
        {COL_KANAL, [](CListData& a, CListData& b) { a.setKanal("Mono"), b.setKanal("Stereo"); }},
        {COL_LAENGE, [](CListData& a, CListData& b) { a.m_nLaenge = 59, b.m_nLaenge = 60; }},
        {COL_BEWERTUNG, [](CListData& a, CListData& b) { a.setBewertung("*"), b.setBewertung("**"); }},
        {COL_SORTNR, [](CListData& a, CListData& b) { a.m_nSortNr = 2, b.m_nSortNr = 10; }},
        {COL_TEMPO, [](CListData& a, CListData& b) { a.setTempo("langsam"), b.setTempo("schnell"); }},
        // only drive and folder count, not the name
        {COL_VERZEICHNIS, [](CListData& a, CListData& b) { a.setDateiname("C:\\a\\z.mp3"), b.setDateiname("C:\\b\\a.mp3"); }},
        {COL_DATUM_DATEI, [](CListData& a, CListData& b) { a.m_dtDatei = rh::DateTime(1.0), b.m_dtDatei = rh::DateTime(2.0); }},
        {COL_DATUM_LISTE, [](CListData& a, CListData& b) { a.m_dtListe = rh::DateTime(5.0, rh::DateTime::Invalid), b.m_dtListe = rh::DateTime(1.0); }},
        {COL_PROJEKTDATEI, [](CListData& a, CListData& b) { a.setProjektdatei("a.rhof"), b.setProjektdatei("B.RHOF"); }},
        {COL_USER1, [](CListData& a, CListData& b) { a.setUser1("a"), b.setUser1("b"); }},
        {COL_USER2, [](CListData& a, CListData& b) { a.setUser2("a"), b.setUser2("b"); }},
        {COL_USER3, [](CListData& a, CListData& b) { a.setUser3("a"), b.setUser3("b"); }},
        {COL_ALBUMZUSATZ, [](CListData& a, CListData& b) { a.setAlbumzusatz("a"), b.setAlbumzusatz("b"); }},
        {COL_COINTERPRET, [](CListData& a, CListData& b) { a.setCoInterpret("a"), b.setCoInterpret("b"); }},
    };
    // If the number of cases differs from COL_ANZAHL, the test stops here, so adding a column
    // without adding its case fails at once.
    ASSERT_EQ(cases.size(), static_cast<size_t>(COL_ANZAHL)); // one rule per column
    for (const ColumnCase& c : cases) {
        CListData a = blank();
        CListData b = blank();
        c.fill(a, b);
        SCOPED_TRACE(c.column);
        // A rule must give a < b, b > a and a == a, so that a sort using it sees a consistent
        // order.
        EXPECT_LT(compareByColumn(a, b, c.column), 0);
        EXPECT_GT(compareByColumn(b, a, c.column), 0);
        EXPECT_EQ(compareByColumn(a, a, c.column), 0);
        // every other column sees no difference (the rule reads its own field only)
        for (int other = 0; other < COL_ANZAHL; ++other) {
            // Dateiname and Verzeichnis both read the path set by setDateiname, so filling one
            // also changes the other. The inner loop skips that pair and nothing else.
            const bool sharesPath = (c.column == COL_DATEINAME || c.column == COL_VERZEICHNIS) &&
                                    (other == COL_DATEINAME || other == COL_VERZEICHNIS);
            if (other != c.column && !sharesPath) {
                EXPECT_EQ(compareByColumn(a, b, other), 0) << "column " << other;
            }
        }
    }
}

// There are 29 cases, so 29 is the first column past the end and compares equal, as -1 does, even
// though the titles differ. 0x10000 + COL_TITEL keeps only its low 16 bits and orders by title.
TEST(RecordCompare, UnknownColumnsAreEqualAndOnlyTheLow16BitsCount)
{
    CListData a = blank();
    CListData b = blank();
    a.setTitel("a");
    b.setTitel("b");
    EXPECT_EQ(compareByColumn(a, b, -1), 0);
    EXPECT_EQ(compareByColumn(a, b, 29), 0);
    EXPECT_LT(compareByColumn(a, b, 0x10000 + COL_TITEL), 0);
}

// Invalid and null dates compare equal to each other and both sort below any valid date, whatever
// value they hold: the invalid one holds 3.0, which is above both early (1.0) and late (2.0).
TEST(RecordCompare, InvalidDatesFormAConsistentOrder)
{
    const rh::DateTime invalid(3.0, rh::DateTime::Invalid);
    const rh::DateTime null(0.0, rh::DateTime::Null);
    const rh::DateTime early(1.0);
    const rh::DateTime late(2.0);
    auto cmp = [](const rh::DateTime& x, const rh::DateTime& y) {
        CListData a(CListData::ForLoading {});
        CListData b(CListData::ForLoading {});
        a.m_dtDatei = x;
        b.m_dtDatei = y;
        return compareByColumn(a, b, COL_DATUM_DATEI);
    };
    EXPECT_EQ(cmp(invalid, invalid), 0);
    EXPECT_EQ(cmp(invalid, null), 0);
    EXPECT_LT(cmp(invalid, early), 0);
    EXPECT_GT(cmp(early, invalid), 0); // not "smaller from both sides"
    EXPECT_LT(cmp(early, late), 0);
    // Two valid dates with the same value compare equal, whichever object holds them.
    EXPECT_EQ(cmp(late, rh::DateTime(2.0)), 0);
}

// Both genres are "Rock", so the genre key ties and the year decides. Direction -1 turns 1980 <
// 1990 into a positive result.
TEST(RecordCompare, KeysDecideInOrderWithTheirDirections)
{
    CListData a = blank();
    CListData b = blank();
    a.setGenre("Rock");
    b.setGenre("Rock");
    a.m_nJahr = 1980;
    b.m_nJahr = 1990;
    COMPAREPARAMETER p;
    p.addKey(COL_GENRE, 1);
    p.addKey(COL_JAHR, -1);
    EXPECT_GT(rh::compareRecords(a, b, p), 0);

    // The counter is reset so that it sees one call only. The genre tie makes the comparison
    // examine both keys, which counts 2.
    rh::resetSortLoopCount();
    rh::compareRecords(a, b, p);
    EXPECT_EQ(rh::sortLoopCount(), 2); // one per key examined

    // A key with direction 0 gives equal even for differing years, and a parameter with no keys
    // compares every pair as equal.
    COMPAREPARAMETER zeroDirection;
    zeroDirection.addKey(COL_JAHR, 0);
    EXPECT_EQ(rh::compareRecords(a, b, zeroDirection), 0);
    EXPECT_EQ(rh::compareRecords(a, b, COMPAREPARAMETER {}), 0);

    // Only the sign of the direction counts: -7 reverses the order just as -1 does.
    COMPAREPARAMETER onlySign;
    onlySign.addKey(COL_JAHR, -7);
    EXPECT_GT(rh::compareRecords(a, b, onlySign), 0);
}

} // namespace
