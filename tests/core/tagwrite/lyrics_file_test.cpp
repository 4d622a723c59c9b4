#include "core/tagwrite/LyricsFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace rh;

// A byte-order mark an editor put in front of a text in the code page must not come back as "ï»¿".
TEST(LyricsFile, TextInUtf8OrTheCodePageWithOrWithoutMark)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"UTF-8", "Grüße\nZeile", "Grüße\nZeile"},
        {"UTF-8 with mark", "\xEF\xBB\xBFGrüße", "Grüße"},
        {"Windows-1252", "Gr\xFC\xDF" "e \x80", "Grüße €"},
        {"Windows-1252 with mark", "\xEF\xBB\xBFGr\xFC\xDF" "e", "Grüße"},
    };
    rhtest::TempDir dir;
    for (const Case& c : cases) {
        const LyricsLoad load = loadLyricsFile(dir.write("lied.txt", c.bytes));
        EXPECT_EQ(load.text, c.text) << c.what;
        EXPECT_EQ(load.messageId, 0) << c.what;
    }
}
