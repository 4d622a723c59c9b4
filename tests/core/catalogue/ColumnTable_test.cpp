/*
 * Checks displayText, which turns one field of a CListData record into the text of a list column
 * picked by its COL_ id, and columnInfo, which gives that column's entry in the column table. The
 * tests set fields directly or through setters and compare the text: grouped or plain numbers,
 * lengths as clock times, day-first dates, paths split into name and folder, and text fields
 * unchanged.
 */
#include "core/catalogue/ColumnTable.h"

#include <gtest/gtest.h>

namespace {

using rh::displayText;

// A fresh record's number columns come out as empty text, whereas NumberColumns shows that a
// stored 0 prints "0" and -2 prints "-2".
TEST(ColumnTable, NewRecordShowsEmptyNumbersAndTheOleEpoch)
{
    const CListData r;
    for (int col : {COL_TRACK, COL_JAHR, COL_DATEIGROESSE, COL_BITRATE, COL_SAMPLERATE, COL_LAENGE, COL_SORTNR})
        EXPECT_EQ(displayText(r, col), "") << col;
    // The default file date is day zero of the OLE automation date scale and prints like any valid
    // date; a stored zero read from a project becomes invalid instead (see ProjectReader_test).
    EXPECT_EQ(displayText(r, COL_DATUM_DATEI), "30.12.1899 00:00:00");
    EXPECT_EQ(displayText(r, COL_KENNZEICHEN), "");
}

TEST(ColumnTable, NumberColumns)
{
    // Sizes get a dot every three digits (1234567 gives 1.234.567). Lengths are seconds, shown as
    // mm:ss below an hour and hh:mm:ss from 3600 on: 3725 is 1 h 2 min 5 s and gives 01:02:05. The
    // other number columns print plain.
    const struct {
        int column;
        int32_t value;
        const char* text;
    } cases[] = {
        {COL_DATEIGROESSE, 0, "0"},        {COL_DATEIGROESSE, 100, "100"},     {COL_DATEIGROESSE, 999, "999"},
        {COL_DATEIGROESSE, 1000, "1.000"}, {COL_DATEIGROESSE, 123456, "123.456"},
        {COL_DATEIGROESSE, 1234567, "1.234.567"},
        {COL_LAENGE, 0, "00:00"},          {COL_LAENGE, 65, "01:05"},          {COL_LAENGE, 3600, "01:00:00"},
        {COL_LAENGE, 3725, "01:02:05"},
        {COL_TRACK, 0, "0"},               {COL_JAHR, 1999, "1999"},           {COL_SAMPLERATE, 44100, "44100"},
        {COL_SORTNR, -2, "-2"},            {COL_BITRATE, 320, "320"},
    };
    for (const auto& c : cases) {
        CListData r;
        // Every numeric field gets the same value, so one case table serves every column,
        // whichever field it reads.
        r.m_nDateigroesse = r.m_nLaenge = r.m_nTrack = r.m_nJahr = r.m_nSampleRate = r.m_nSortNr = r.m_nBitRate = c.value;
        EXPECT_EQ(displayText(r, c.column), c.text) << c.column << " " << c.value;
    }
}

// The suffix, with its leading space, is added whether or not the rate part is empty.
TEST(ColumnTable, VariableBitRateIsAppendedEvenWithoutARate)
{
    CListData r;
    r.m_bVBR = 1;
    EXPECT_EQ(displayText(r, COL_BITRATE), " (VBR)");
    r.m_nBitRate = 128;
    EXPECT_EQ(displayText(r, COL_BITRATE), "128 (VBR)");
}

TEST(ColumnTable, NameAndFolderOfThePath)
{
    // The name is what follows the last backslash, slash or drive colon; the folder is everything
    // up to and including it, and empty when there is none.
    const struct {
        const char* path;
        const char* name;
        const char* folder;
    } cases[] = {
        {"C:\\Musik\\Rock\\Lied.mp3", "Lied.mp3", "C:\\Musik\\Rock\\"},
        {"/home/a/Musik/Lied eins.mp3", "Lied eins.mp3", "/home/a/Musik/"},
        {"D:Lied.wav", "Lied.wav", "D:"},
        {"Lied", "Lied", ""},
    };
    for (const auto& c : cases) {
        CListData r(c.path);
        EXPECT_EQ(displayText(r, COL_DATEINAME), c.name) << c.path;
        EXPECT_EQ(displayText(r, COL_VERZEICHNIS), c.folder) << c.path;
    }
}

TEST(ColumnTable, DatesAndInvalidDates)
{
    CListData r;
    r.m_dtListe = rh::DateTime::fromParts({2012, 3, 7, 18, 4, 59});
    // A date with Invalid status prints a fixed text instead of a date.
    r.m_dtDatei = rh::DateTime(0.0, rh::DateTime::Invalid);
    EXPECT_EQ(displayText(r, COL_DATUM_LISTE), "07.03.2012 18:04:59");
    EXPECT_EQ(displayText(r, COL_DATUM_DATEI), "Invalid DateTime");
}

TEST(ColumnTable, TextColumnsShowTheirFieldUnchanged)
{
    CListData r;
    r.setTitel("Titel ä");
    r.setInterpret("Interpret");
    r.setAlbum("Album");
    r.setGenre("Genre");
    r.setKommentar("Zeile 1\r\nZeile 2");
    r.setSuchbegriff("Such");
    r.setVersion("MPEG 1");
    r.setLayer("Layer III");
    r.setKanal("Joint Stereo");
    r.setBewertung("*****");
    r.setTempo("schnell");
    r.setProjektdatei("teil.rhof");
    r.setUser1("u1");
    r.setUser2("u2");
    r.setUser3("u3");
    r.setAlbumzusatz("Live");
    r.setCoInterpret("Gast");
    // The expected texts are views from the record's own getters, valid only while r lives, so
    // they compare against exactly what the setters stored.
    const std::pair<int, std::string_view> fields[] = {
        {COL_TITEL, r.titel()},         {COL_INTERPRET, r.interpret()}, {COL_ALBUM, r.album()},
        {COL_GENRE, r.genre()},         {COL_KOMMENTAR, r.kommentar()}, {COL_SUCHBEGRIFF, r.suchbegriff()},
        {COL_VERSION, r.version()},     {COL_LAYER, r.layer()},         {COL_KANAL, r.kanal()},
        {COL_BEWERTUNG, r.bewertung()}, {COL_TEMPO, r.tempo()},         {COL_PROJEKTDATEI, r.projektdatei()},
        {COL_USER1, r.user1()},         {COL_USER2, r.user2()},         {COL_USER3, r.user3()},
        {COL_ALBUMZUSATZ, r.albumzusatz()}, {COL_COINTERPRET, r.coInterpret()},
    };
    for (const auto& [column, field] : fields)
        EXPECT_EQ(displayText(r, column), field) << column;
    // Ids outside the table, below zero or at the count, give empty text instead of failing.
    EXPECT_EQ(displayText(r, -1), "");
    EXPECT_EQ(displayText(r, COL_ANZAHL), "");
}

TEST(ColumnTable, EntriesMatchTheirIdsAndInitialSettings)
{
    for (int id = 0; id < COL_ANZAHL; ++id) {
        const rh::ColumnInfo* info = rh::columnInfo(id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->id, id);
        // Exactly the seven number columns are right-aligned, the same set that shows empty text
        // on a fresh record.
        const bool right = id == COL_TRACK || id == COL_JAHR || id == COL_DATEIGROESSE || id == COL_BITRATE
            || id == COL_SAMPLERATE || id == COL_LAENGE || id == COL_SORTNR;
        EXPECT_EQ(info->align == rh::ColumnAlign::Right, right) << id;
        EXPECT_EQ(info->visible, id != COL_ALBUMZUSATZ) << id;
        // A column maps to a user field exactly when its header id lies at or above
        // kUserHeaderIdBase.
        EXPECT_EQ(rh::userFieldOfColumn(id) != 0, info->headerId >= rh::kUserHeaderIdBase) << id;
    }
    const struct {
        int id;
        int header;
        int width;
    } spots[] = {{COL_KENNZEICHEN, 225, 18}, {COL_TRACK, 204, 42}, {COL_JAHR, 205, 38}, {COL_DATEINAME, 208, 200},
                 {COL_DATEIGROESSE, 209, 110}, {COL_LAENGE, 218, 88}, {COL_BEWERTUNG, 216, 70},
                 {COL_SORTNR, 219, 50}, {COL_VERZEICHNIS, 222, 100}, {COL_DATUM_DATEI, 227, 130},
                 {COL_USER1, 1000000, 130}, {COL_USER3, 1000002, 130}, {COL_COINTERPRET, 231, 100}};
    for (const auto& s : spots) {
        EXPECT_EQ(rh::columnInfo(s.id)->headerId, s.header) << s.id;
        EXPECT_EQ(rh::columnInfo(s.id)->width, s.width) << s.id;
    }
    // COL_ANZAHL is the column count, so it has no entry.
    EXPECT_EQ(rh::columnInfo(COL_ANZAHL), nullptr);
}

} // namespace
