// The texts of the trace channel, without any delivery.
#include "core/diag/TraceText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace rh::trace;

TEST(TraceText, LevelsGiveTheirKinds)
{
    // Levels 1 to 5 and -1 each give a kind whose low byte is 3. Levels 3 and 4 swap their high
    // bytes, so the high byte is not simply the level. Levels 0, 6 and -2 give 0.
    const std::pair<int, long> cases[] = {{1, 0x103}, {2, 0x203}, {3, 0x403}, {4, 0x303},
                                          {5, 0x503}, {-1, 0x603}, {0, 0}, {6, 0}, {-2, 0}};
    for (const auto& [level, kind] : cases)
        EXPECT_EQ(kindForLevel(level), kind) << level;
}

TEST(TraceText, ElapsedTimeInMillisecondsWithDecimalComma)
{
    const std::pair<int64_t, const char*> cases[] = {
        {12345, "12,345"}, {5, "0,005"}, {0, "0,000"}, {999, "0,999"}, {1000, "1,000"}, {1234567, "1234,567"}};
    for (const auto& [us, text] : cases)
        EXPECT_EQ(elapsedText(us), text) << us;
    // The counter's 100-ns steps, rounded half up to microseconds.
    EXPECT_EQ(elapsedMicroseconds(12345000), 12345);
    // The input is divided by 1000 and rounded half up: 5499 gives 5 and 5500 gives 6.
    EXPECT_EQ(elapsedMicroseconds(5499), 5);
    EXPECT_EQ(elapsedMicroseconds(5500), 6);
}

TEST(TraceText, CutsTo400CharactersAndOneLineBreak)
{
    // The text is cut at 400 characters. "zwei\n\n" keeps only its first line break, and a
    // trailing "\r\n" is removed entirely.
    EXPECT_EQ(cutText(std::string(500, 'x')), std::string(400, 'x'));
    EXPECT_EQ(cutText("zwei\n\n"), "zwei\n");
    EXPECT_EQ(cutText("crlf\r\n"), "crlf");
    // Characters, not bytes: a multi-byte character is never split.
    const std::string umlauts = [] {
        std::string s;
        for (int i = 0; i < 450; ++i)
            s += "ä";
        return s;
    }();
    // 450 two-byte "ä" characters cut to 400 characters make 800 bytes.
    EXPECT_EQ(cutText(umlauts), umlauts.substr(0, 800));
}

TEST(TraceText, Layouts)
{
    // A fixed clock text makes each layout comparable in full.
    const char* t = "12:00:00,123";
    EXPECT_EQ(layoutText(1, "CSignal (X)", "doc.cpp", 7, t),
              "12:00:00,123  Konstruktor der Klasse CSignal (X)  (Datei: doc.cpp, Zeile: 7)");
    EXPECT_EQ(layoutText(2, "CSignal (X) [0,005 ms]", "", 0, t),
              "12:00:00,123  Destruktor der Klasse CSignal (X) [0,005 ms]");
    EXPECT_EQ(layoutText(0x303, "CQuickSort: 3 Sortloops", "sort.cpp", 9, t),
              "12:00:00,123  CQuickSort: 3 Sortloops  (Datei: sort.cpp, Zeile: 9)");
    EXPECT_EQ(layoutText(3, "ohne Datei", "", 9, t), "12:00:00,123  ohne Datei");
    // Kind 4 returns the text unchanged, without a clock. Kind 7 is named as unknown, and kinds 0
    // and 0x300 give no text at all.
    EXPECT_EQ(layoutText(4, "so wie es ist", "x.cpp", 1, t), "so wie es ist");
    EXPECT_EQ(layoutText(7, "egal", "x.cpp", 1, t), "Unbekannte Aufrufart: 7");
    EXPECT_FALSE(layoutText(0, "nichts", "x.cpp", 1, t));
    EXPECT_FALSE(layoutText(0x300, "Stufe ohne Art", "x.cpp", 1, t));
}

TEST(TraceText, ProcessPrefixUpTo973Characters)
{
    // The prefix is added only while the text has at most 973 characters; at 974 the text comes
    // back unchanged.
    EXPECT_EQ(withProcessPrefix("Text", 12, 34), "PID=12,TID=34,   Text");
    const std::string at = std::string(973, 'y');
    EXPECT_EQ(withProcessPrefix(at, 1, 2), "PID=1,TID=2,   " + at);
    EXPECT_EQ(withProcessPrefix(at + "y", 1, 2), at + "y");
}

TEST(TraceText, SourceFileClockAndRemoteLine)
{
    EXPECT_EQ(sourceFileName("C:\\src\\Doc.cpp"), "Doc.cpp");
    EXPECT_EQ(sourceFileName("/work/src/core/Doc.cpp"), "Doc.cpp");
    EXPECT_EQ(sourceFileName("Doc.cpp"), "Doc.cpp");

    // TZ is set to UTC so the hour the clock shows is the same on every machine.
    setenv("TZ", "UTC", 1);
    tzset();
    // 2024-01-02 13:14:15 UTC, plus 3.456 s of ticks.
    EXPECT_EQ(clockText(1704201255 - 3, 3456), "13:14:15,456");

    // Kind 0x303 is written in decimal as 771, and commas inside the text are left as they are.
    EXPECT_EQ(remoteLine(0, "rechner", 0x303, "Text, mit Komma"), "0,rechner,771,Text, mit Komma");
}
