#pragma once
// The small query language of the search's text fields: ";" between alternatives (OR), "+"
// between terms (AND), <word> for a whole word, "text" for exactly that text, [*LEER*] for an
// empty field. Everything is compared in the code page's upper case.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct TextQuery {
    std::vector<std::vector<std::string>> alternatives; // upper-cased terms; empty pieces kept
};

// Nothing for an empty text (no criterion); otherwise the upper-cased text split at every ";"
// and each piece at every "+", keeping empty pieces ("a;" → "A" and "").
std::optional<TextQuery> prepareQuery(std::string_view text);

// One upper-cased term against one upper-cased text. Only the first occurrence of the term
// is tested for a whole word; any byte that is not an ASCII letter or digit bounds a word,
// so characters beyond ASCII (umlauts, every multi-byte UTF-8 sequence) are boundaries.
bool matchTerm(std::string_view upperText, std::string_view upperTerm);

// The same for a text of ASCII bytes alone, as it is (not upper-cased): the same result as
// upper-casing it first, without the copy.
bool matchAsciiTerm(std::string_view asciiText, std::string_view upperTerm);

// A field (not yet upper-cased) against a prepared query.
bool matchQuery(const TextQuery& query, std::string_view field);
// The same for a field already in the code page's upper case.
bool matchUpperQuery(const TextQuery& query, std::string_view upperField);
// The same for a field of ASCII bytes alone, as it is.
bool matchAsciiQuery(const TextQuery& query, std::string_view asciiField);

} // namespace rh
