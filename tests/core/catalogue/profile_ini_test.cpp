// The INI text in memory: what the profile reader sees in a file, and what a write changes.
#include "core/catalogue/IniDocument.h"

#include <gtest/gtest.h>

using rh::IniDocument;

TEST(IniDocument, ReadsKeysCaseInsensitivelyAndTrimmed)
{
    const auto doc = IniDocument::parse("[Rillenhof]\n  version = 2 \nLEFT=10\n[allgemein]\nwav=0\n");
    EXPECT_EQ(doc.value("RILLENHOF", "Version"), "2");
    EXPECT_EQ(doc.value("Rillenhof", "left"), "10");
    EXPECT_EQ(doc.value("Allgemein", "WAV"), "0");
    EXPECT_FALSE(doc.value("Rillenhof", "TOP"));
    EXPECT_FALSE(doc.value("Fehlt", "WAV"));
}

TEST(IniDocument, SectionAsListsSkipsCommentsAndCutsTrailingComment)
{
    const auto doc = IniDocument::parse("[CB_Genre]\n; Kommentar\nRock=Rock\nX=Pop;alt\nkeinGleich\n\n"
                                        "[CB_Tempo]\nA=schnell\n");
    const auto lists = doc.sectionLists("cb_genre");
    EXPECT_EQ(lists.values, (std::vector<std::string>{"Rock", "Pop"}));
    EXPECT_EQ(lists.keys, (std::vector<std::string>{"Rock", "X"}));
    EXPECT_TRUE(doc.sectionLists("CB_Bewertung").values.empty());
}

TEST(IniDocument, CutsAtTheLastSemicolonOnly)
{
    const auto doc = IniDocument::parse("[S]\na=Rock;Pop;alt\nb=Rock;Pop;\n");
    EXPECT_EQ(doc.sectionLists("S").values, (std::vector<std::string>{"Rock;Pop", "Rock;Pop"}));
    // A key read on its own is not cut: only the section reader knows comments.
    EXPECT_EQ(doc.value("S", "a"), "Rock;Pop;alt");
}

TEST(IniDocument, DuplicateSectionsReadAsOneFirstKeyWins)
{
    const auto doc = IniDocument::parse("[A]\nk=1\n[B]\nx=0\n[a]\nk=2\nj=3\n");
    EXPECT_EQ(doc.value("A", "k"), "1");
    EXPECT_EQ(doc.value("A", "j"), "3");
    EXPECT_EQ(doc.sectionLists("A").values, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(IniDocument, BrokenLinesAreKeptAndIgnored)
{
    // Truncated in the middle of a line, keys without "=", a header without "]", keys
    // before the first section.
    const std::string text = "vorab=1\n[Rillenhof]\nVersion\nLEFT=5\n[Sort\nSortNr1=3\n[Debug]\nDeb";
    const auto doc = IniDocument::parse(text);
    EXPECT_FALSE(doc.value("Rillenhof", "Version"));
    EXPECT_FALSE(doc.value("", "vorab"));
    EXPECT_EQ(doc.value("Rillenhof", "LEFT"), "5");
    EXPECT_EQ(doc.value("Sort", "SortNr1"), "3");
    EXPECT_FALSE(doc.value("Debug", "Deb"));
    EXPECT_EQ(doc.render(), text + "\n");
}

TEST(IniDocument, AFileOfTheWindowsProgramIsReadAsWindows1252)
{
    // CRLF, 8-bit text and no UTF-8 anywhere: a file from the Windows program.
    const auto doc = IniDocument::parse("[User]\r\nTextUser1=Gr\xFC\xDF" "e\r\nTextUser2=Caf\xE9\r\n");
    EXPECT_EQ(doc.value("User", "TextUser1"), "Grüße");
    EXPECT_EQ(doc.value("User", "TextUser2"), "Café");
}

TEST(IniDocument, ElsewhereALineThatIsNotUtf8KeepsItsBytes)
{
    // A file name of this system that is not UTF-8 opens only with its own bytes.
    const std::string raw = "/home/u/M\xFCsik.rhof";
    for (const std::string& text : {"[Recent File List]\nFile1=" + raw + "\n",
                                    "[User]\r\nTextUser2=M\xC3\xBCller\r\n[Recent File List]\r\nFile1=" + raw + "\r\n",
                                    // CRLF, but the byte-order mark says: no file of the Windows program
                                    "\xEF\xBB\xBF[Recent File List]\r\nFile1=" + raw + "\r\n"}) {
        const auto doc = IniDocument::parse(text);
        EXPECT_EQ(doc.value("Recent File List", "File1"), raw);
        EXPECT_EQ(doc.render(), text);
    }
}

TEST(IniDocument, SavingWhatWasLoadedGivesTheSameBytes)
{
    // After one save (which may add the last line end, a byte-order mark, or turn
    // Windows-1252 into UTF-8), every further load and save keeps the bytes.
    for (const std::string text : {"[Rillenhof]\nVersion=2\n; Notiz\r\r\n", "[Rillenhof]\r\n; Notiz\r\r\n",
                                   "[Kopieren]\nZiel=/m/a\rb\n", "[hz\xD2]\r", "[A]\r\nk=\xE9\r\nx=\xC3\xA9\n"}) {
        SCOPED_TRACE(text);
        const std::string saved = IniDocument::parse(text).render();
        EXPECT_EQ(IniDocument::parse(saved).render(), saved);
    }
}

TEST(IniDocument, WritesChangeOnlyTheirLine)
{
    const std::string text = "; Einstellungen\r\n[Rillenhof]\r\nVersion=1\r\n; Rand\r\nLEFT=3\r\n\r\n[Debug]\r\nDebug=0\r\n";
    auto doc = IniDocument::parse(text);
    doc.setValue("rillenhof", "VERSION", "2");
    doc.setValue("Rillenhof", "TOP", "7");
    doc.setValue("Neu", "a", "b");
    EXPECT_EQ(doc.render(), "; Einstellungen\r\n[Rillenhof]\r\nVersion=2\r\n; Rand\r\nLEFT=3\r\nTOP=7\r\n\r\n"
                            "[Debug]\r\nDebug=0\r\n\r\n[Neu]\r\na=b\r\n");
}

TEST(IniDocument, RemovesKeysAndEveryOccurrenceOfASection)
{
    auto doc = IniDocument::parse("[A]\nk=1\nk=2\nm=3\n\n[B]\nx=1\n[a]\nk=4\n");
    EXPECT_TRUE(doc.removeKey("a", "K"));
    EXPECT_FALSE(doc.value("A", "k"));
    EXPECT_EQ(doc.value("A", "m"), "3");
    EXPECT_FALSE(doc.removeKey("A", "k"));

    EXPECT_TRUE(doc.removeSection("A"));
    EXPECT_EQ(doc.render(), "[B]\nx=1\n");
    EXPECT_FALSE(doc.removeSection("A"));
}

TEST(IniDocument, LineBreaksInAValueCannotInjectKeys)
{
    auto doc = IniDocument::parse("");
    doc.setValue("CB_Genre", "{G}", "Rock\n[Debug]\nDebug=1");
    const auto reread = IniDocument::parse(doc.render());
    EXPECT_FALSE(reread.value("Debug", "Debug"));
    EXPECT_EQ(reread.value("CB_Genre", "{G}"), "Rock [Debug] Debug=1");
}

TEST(IniDocument, HundredThousandLines)
{
    std::string text;
    for (int s = 0; s < 1000; ++s) {
        text += "[S" + std::to_string(s) + "]\n";
        for (int k = 0; k < 99; ++k)
            text += "Key" + std::to_string(k) + "=Wert " + std::to_string(s * 100 + k) + "\n";
    }
    const auto doc = IniDocument::parse(text);
    EXPECT_EQ(doc.value("s999", "KEY98"), "Wert 99998");
    EXPECT_EQ(doc.sectionLists("S500").values.size(), 99u);
    EXPECT_EQ(doc.render(), text);
}
