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

} // namespace
