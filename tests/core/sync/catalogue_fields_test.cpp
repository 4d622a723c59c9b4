// A row read again keeps what only the catalogue knows.
#include "core/catalogue/ListData.h"
#include "core/sync/CatalogueFields.h"

#include <gtest/gtest.h>

namespace {

// takeFileData(row, fresh) copies the file-derived data into row: the catalogue-only texts, sort
// number, mark, navigation flag, project file and guid keep the row's values, while title, bit
// rate and file size come from fresh.
TEST(CatalogueFields, ReadingAgainKeepsTheCatalogueOwnFieldsAndTakesTheFileData)
{
    CListData row("/m/a.mp3");
    // Both records set every kCatalogueOnlyTexts field, with different values, so each check shows
    // which side won.
    for (ListText f : rh::kCatalogueOnlyTexts)
        row.setText(f, "eigen");
    row.m_nSortNr = 7;
    row.setMarked(true);
    row.setNavigation(true);
    row.setProjektdatei("/p/teil.rhof");
    row.setTitel("alt");
    const std::string guid(row.guid());

    CListData fresh("/m/a.mp3");
    for (ListText f : rh::kCatalogueOnlyTexts)
        fresh.setText(f, "aus der Datei");
    fresh.setTitel("neu");
    fresh.m_nBitRate = 320;
    fresh.m_nDateigroesse = 1234;

    rh::takeFileData(row, fresh);
    for (ListText f : rh::kCatalogueOnlyTexts)
        EXPECT_EQ(row.text(f), "eigen");
    EXPECT_EQ(row.m_nSortNr, 7);
    EXPECT_TRUE(row.isMarked());
    EXPECT_TRUE(row.hasNavigation());
    // The guid is captured before the call, so an equal guid shows the row kept its identity.
    EXPECT_EQ(row.guid(), guid);
    EXPECT_EQ(row.projektdatei(), "/p/teil.rhof");
    EXPECT_EQ(row.titel(), "neu");
    EXPECT_EQ(row.m_nBitRate, 320);
    EXPECT_EQ(row.m_nDateigroesse, 1234);
}

} // namespace
