// Tags from file names: the pattern matched against the file name and the folders above it.
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"
#include "core/editing/NameTags.h"

#include <gtest/gtest.h>

using namespace rh;

namespace {

// The values a pattern reads out of a path, as "Feld=Wert" joined by "|"; "-" when it does not fit.
std::string matched(const std::string& pattern, const std::string& path)
{
    // An invalid pattern yields "ungültig", a path that does not fit yields "-".
    const auto p = NameTagPattern::parse(pattern);
    if (!p)
        return "ungültig";
    const auto values = p->match(path);
    if (!values)
        return "-";
    std::string out;
    // Fields appear in nameTagFields() order, not pattern order, so "%track% - %artist% - %title%"
    // lists Titel before Interpret.
    for (const NameTagFieldInfo& f : nameTagFields())
        if (const auto& v = (*values)[static_cast<size_t>(f.field)])
            out += (out.empty() ? "" : "|") + std::string(f.label) + "=" + *v;
    return out;
}

} // namespace

TEST(NameTags, PatternsMatchNamesAndFolderLevels)
{
    struct Case {
        const char* pattern;
        const char* path;
        const char* expected;
    };
    // Each "/" in a pattern reaches one folder level up. A field used twice must read the same
    // text both times. Patterns that are empty, name an unknown field, hold no field, or have an
    // empty folder level are invalid.
    const Case cases[] = {
        {"%track% - %artist% - %title%", "/m/03 - AC-DC - Back in Black.mp3", "Titel=Back in Black|Interpret=AC-DC|Track=03"},
        {"%artist% - %title%", "/m/Künstler - Grüße – 東京.flac", "Titel=Grüße – 東京|Interpret=Künstler"},
        {"%artist%/%album% (%year%)/%track% %title%", "/m/Band/Erstes (1999)/01 Eins.mp3",
         "Titel=Eins|Interpret=Band|Album=Erstes|Jahr=1999|Track=01"},
        {"%track%. %title%", "/m/x/Intro.mp3", "-"},                // no number where %track% stands
        {"%album%/%title%", "Lied.mp3", "-"},                       // no folder above
        {"%artist% - %title%", "/m/Ohne Trenner.mp3", "-"},
        {"%title% [%search%]", "/m/a.b [c].mp3", "Titel=a.b|Suchbegriff=c"}, // regex characters are literal
        {"%artist%/%artist% - %title%", "/m/Band/Band - Lied.mp3", "Titel=Lied|Interpret=Band"},
        {"%artist%/%artist% - %title%", "/m/Band/Andere - Lied.mp3", "-"}, // one field, two texts
        {"%title%", "/m/AC\\DC.mp3", "Titel=AC\\DC"},               // "\" is a character of a Linux name
        {"%title%", "/m/.mp3", "Titel=.mp3"},
        {"", "/m/a.mp3", "ungültig"},
        {"%titel%", "/m/a.mp3", "ungültig"},
        {"nur Text", "/m/nur Text.mp3", "ungültig"},
        {"%artist%//%title%", "/m/a/b.mp3", "ungültig"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matched(c.pattern, c.path), c.expected) << c.pattern << " / " << c.path;
}

TEST(NameTags, PreviewKeepsLeftOutFieldsAndApplyChangesOnlyFittingRows)
{
    CListData fits("/m/Band/07 - Lied.mp3");
    fits.setTitel("alt");
    fits.setAlbum("Album bleibt");
    fits.m_nJahr = 1980;
    CListData unfit("/m/Band/Lied ohne Nummer.mp3");
    unfit.setTitel("unverändert");
    CListData same("/m/Band/02 - Gleich.mp3");
    same.setTitel("Gleich");
    same.setInterpret("Band");
    same.m_nTrack = 2;
    std::vector<CListData*> rows = {&fits, &unfit, &same};
    // The pattern reads the artist from the folder and the track and title from the name. "Lied
    // ohne Nummer" has no " - " or number, so the middle row does not fit.
    const auto pattern = NameTagPattern::parse("%artist%/%track% - %title%");
    ASSERT_TRUE(pattern);
    // One preview row per input row. A row that does not fit has no values and shows keep in every
    // cell, and fields the pattern leaves out, such as Album, also show keep.
    const std::vector<NameTagRow> preview = previewNameTags(rows, CProjektData(), *pattern);
    ASSERT_EQ(preview.size(), 3u);
    EXPECT_FALSE(preview[1].values);
    EXPECT_EQ(nameTagCell(preview[0], NameTagField::Titel), "Lied");
    EXPECT_EQ(nameTagCell(preview[0], NameTagField::Album), "< beibehalten >");
    EXPECT_EQ(nameTagCell(preview[1], NameTagField::Titel), "< beibehalten >");

    // Only the first row changes: its track text "07" becomes the number 7, and album and year are
    // left alone. The non-fitting row keeps its title.
    EXPECT_EQ(applyNameTags(preview), 1); // the third row already holds these values
    EXPECT_EQ(fits.titel(), "Lied");
    EXPECT_EQ(fits.interpret(), "Band");
    EXPECT_EQ(fits.m_nTrack, 7);
    EXPECT_EQ(fits.album(), "Album bleibt");
    EXPECT_EQ(fits.m_nJahr, 1980);
    EXPECT_EQ(unfit.titel(), "unverändert");
}
