#include "core/search/TextQuery.h"

#include <gtest/gtest.h>

namespace {

using rh::matchQuery;
using rh::prepareQuery;

TEST(TextQuery, PreparationUpperCasesAndKeepsEmptyPieces)
{
    EXPECT_FALSE(prepareQuery("").has_value());
    const auto q = prepareQuery("love;äpfel+x+;a;");
    ASSERT_TRUE(q);
    using Alts = std::vector<std::vector<std::string>>;
    EXPECT_EQ(q->alternatives, (Alts {{"LOVE"}, {"ÄPFEL", "X", ""}, {"A"}, {""}}));
}

struct QueryCase {
    const char* query;
    const char* field;
    bool expected;
};

TEST(TextQuery, Matching)
{
    const QueryCase cases[] = {
        {"love;heart", "Heart of Gold", true},
        {"love;heart", "Love Me", true},
        {"love;heart", "Gold", false},
        {"love+heart", "Love Me", false},
        {"love+heart", "heart full of LOVE", true},
        {"<love>", "Love Me", true},
        {"<love>", "I love you", true},
        {"<love>", "Lovely", false},
        {"<love>", "Lovely Love", false}, // only the first occurrence is tested
        {"<love>", "Glove", false},
        {"<love>", "Öl-love", true},      // hyphen bounds a word
        {"<love>", "Ülove", true},        // a character beyond ASCII bounds a word too
        {"\"love\"", "LOVE", true},
        {"\"love\"", "Love Me", false},
        {"<\"love\">", "love", true},
        {"müller", "MÜLLER", true},       // umlauts fold with the code page
        {"[*LEER*]", "", true},
        {"[*leer*]", "", true},
        {"[*LEER*]", "x", false},
        {"[*LEER*]+x", "", true},         // the rest of the query is ignored
        {"x;[*LEER*]", "", false},        // second alternative is the literal text
        {"x;[*LEER*]", "a [*leer*] b", true},
        {"a;", "anything", true},          // the empty alternative matches
        {"a;", "", true},
        {"<>", "x", false},                // an empty whole word at position 0, but "X" follows
    };
    for (const QueryCase& c : cases) {
        const auto q = prepareQuery(c.query);
        ASSERT_TRUE(q);
        EXPECT_EQ(matchQuery(*q, c.field), c.expected) << c.query << " / " << c.field;
    }
}

} // namespace
