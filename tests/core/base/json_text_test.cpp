#include "core/base/JsonText.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonText, EscapesAndKeepsInvalidBytesReadable)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Rock", "\"Rock\""},
        {"Die \"Ärzte\"", "\"Die \\\"Ärzte\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"Zeile\nzwei\t\x01", "\"Zeile\\nzwei\\t\\u0001\""},
        {"", "\"\""},
        {"Gr\xF6n", "\"Grön\""},        // a Latin-1 byte: its Windows-1252 character
        {"\x80 Euro", "\"€ Euro\""},   // 0x80 is the euro sign in Windows-1252
        {"ok \xC3", "\"ok Ã\""},         // a UTF-8 sequence cut short
        {"坂本", "\"坂本\""},
    };
    for (const auto& [text, json] : cases) {
        std::string out;
        rh::appendJsonString(out, text);
        EXPECT_EQ(out, json);
    }
}

// Paths lose no byte: what is not UTF-8 becomes \udcXX, the rest is escaped as any text.
TEST(JsonText, PathsKeepEveryByte)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/musik/Grön.mp3", "\"/musik/Grön.mp3\""},
        {"/musik/Gr\xF6n.mp3", "\"/musik/Gr\\udcf6n.mp3\""},     // Latin-1, not the Windows-1252 ö
        {"a\xC3", "\"a\\udcc3\""},                               // a sequence cut short
        {"\xED\xB2\x80", "\"\\udced\\udcb2\\udc80\""},          // an encoded surrogate is no UTF-8
        {"C:\\Musik\\\"x\".mp3", "\"C:\\\\Musik\\\\\\\"x\\\".mp3\""},
        {"neue\nZeile", "\"neue\\nZeile\""},
    };
    for (const auto& [path, json] : cases) {
        std::string out;
        rh::appendJsonPath(out, path);
        EXPECT_EQ(out, json) << path;
    }
}

} // namespace
