/*
 * Checks rh::format against printf-style patterns and how it copes with missing, surplus or
 * mismatched arguments and huge widths. It also checks the numbered texts of the string table and
 * their split into prompt and tooltip at the first newline.
 */
#include "core/base/Format.h"
#include "core/base/StringTable.h"

#include <gtest/gtest.h>

using namespace rh;

TEST(Format, FormatsLikePrintf)
{
    EXPECT_EQ(format("%d/%d", 3, 10), "3/10");
    EXPECT_EQ(format("%02d:%02d", 1, 5), "01:05");
    EXPECT_EQ(format("%s_%d%s", "song", 2, ".mp3"), "song_2.mp3");
    // 12.345 gives 12.3 padded to five characters, and %% gives one percent sign.
    EXPECT_EQ(format("%5.1f%%", 12.345), " 12.3%");
    // Width counts characters, not UTF-8 bytes: the two-byte ä gets three blanks to reach a width
    // of 4.
    EXPECT_EQ(format("%-4s|%4s", "ä", "ö"), "ä   |   ö");
    EXPECT_EQ(format("%ld,%s,%ld,%s", 1L, "a", 2L, "b"), "1,a,2,b");
    EXPECT_EQ(format("0x%02x%02X", 10, 255), "0x0aFF");
}

TEST(Format, WrongArgumentsDoNotCrash)
{
    EXPECT_EQ(format("%d Zeile(n) %s"), " Zeile(n) ");       // too few: empty
    EXPECT_EQ(format("%d", "42abc"), "42");                   // text for a number
    EXPECT_EQ(format("%s", 7), "7");                          // number for a text
    EXPECT_EQ(format("%s %s", "a", "b", "c"), "a b");        // too many: ignored
    EXPECT_EQ(format("100%"), "100%");                        // dangling percent
    EXPECT_EQ(format("%n%q", 1), "%n%q");                     // unknown conversions stay as text
    // A width of 999999999 yields 999 characters, so the width is capped at 999.
    EXPECT_EQ(format("%999999999d", 1).size(), 999u);        // width is capped, not trusted
}

TEST(StringTable, LoadsGermanTextsByNumber)
{
    EXPECT_EQ(loadString(313), "Rillenhof"); // one name everywhere
    EXPECT_EQ(loadString(404), "%d.%m.%Y %H:%M:%S");
    EXPECT_EQ(loadString(57345), "Bereit");
    EXPECT_EQ(loadString(209), "Dateigröße (Bytes)");
    EXPECT_TRUE(loadString(999999).empty());
    // tr looks up text 422 and formats its argument into it.
    EXPECT_EQ(tr(422, "/x/a.rhof"), "Öffnet Projekt: /x/a.rhof");
}

TEST(StringTable, SplitsPromptAndTooltip)
{
    EXPECT_EQ(promptPart("Öffnen\nProjekt öffnen"), "Öffnen");
    EXPECT_EQ(tooltipPart("Öffnen\nProjekt öffnen"), "Projekt öffnen");
    // A text that starts with the newline has an empty prompt, and one without a newline has an
    // empty tooltip.
    EXPECT_EQ(promptPart("\nBilddimension"), "");
    EXPECT_EQ(tooltipPart("nur Text"), "");
}
