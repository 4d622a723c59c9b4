#include "core/search/TextQuery.h"

#include "core/base/Text.h"

#include <gtest/gtest.h>

#include <random>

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

// An ASCII text is searched as it is: every query must give what the upper-cased text gives.
TEST(TextQuery, AsciiTextsMatchAsTheirUpperCase)
{
    const std::vector<std::string> pieces = {"a", "B", "lo", "LO", "ve", "Ve", " ", "-", "1", "z", "@", "[", "`", "{", "\"", "ü", "<", ">"};
    std::mt19937 rng(5);
    const auto text = [&](bool ascii, int most) {
        std::string s;
        for (int n = static_cast<int>(rng() % most); n > 0; --n) {
            const std::string& p = pieces[rng() % pieces.size()];
            if (!ascii || p != "ü")
                s += p;
        }
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string field = text(true, 8);
        std::string query = text(false, 4);
        if (rng() % 2)
            query += (rng() % 2 ? "+" : ";") + text(false, 3);
        if (rng() % 3 == 0)
            query = "<" + query + ">";
        const auto q = prepareQuery(query);
        if (!q)
            continue;
        ASSERT_TRUE(rh::isAsciiText(field));
        const std::string upper = rh::toUpperCodePage(field);
        ASSERT_EQ(rh::matchAsciiQuery(*q, field), rh::matchUpperQuery(*q, upper)) << query << " / " << field;
        for (const auto& terms : q->alternatives)
            for (const std::string& term : terms)
                ASSERT_EQ(rh::matchAsciiTerm(field, term), rh::matchTerm(upper, term)) << term << " / " << field;
    }
    EXPECT_FALSE(rh::isAsciiText("abcdefgh\xC3\xBC"));
    EXPECT_FALSE(rh::isAsciiText("\x80"));
    EXPECT_TRUE(rh::isAsciiText(""));
}

} // namespace
