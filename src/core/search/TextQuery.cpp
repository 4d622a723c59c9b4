/*
 * Parses a search text into alternatives of terms and tests texts against the result. prepareQuery
 * upper-cases once. Matching runs through two templates: matchQueryIn for the alternatives and
 * matchTermIn for one term. Each is instantiated with a policy: InUpperText for texts already
 * upper-cased, and InAsciiText for ASCII texts compared regardless of letter case, without a copy.
 */
#include "core/search/TextQuery.h"

#include "core/base/Text.h"

namespace rh {
namespace {

constexpr std::string_view kLeer = "[*LEER*]";

// Always yields at least one piece: "" gives one empty piece, "a;" gives "a" and "", and ";;"
// gives three empty ones.
std::vector<std::string> splitKeepingEmpty(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        pieces.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return pieces;
        start = at + 1;
    }
}

// Only ASCII letters and digits are word bytes; an underscore and every byte from 0x80 up bound a
// word.
bool isWordByte(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Needs at least two bytes, so a lone "<" or a single quote mark is an ordinary term.
bool enclosedIn(std::string_view term, char open, char close)
{
    return term.size() >= 2 && term.front() == open && term.back() == close;
}

} // namespace

// Any non-empty text yields at least one alternative holding at least one term, which may be
// empty.
std::optional<TextQuery> prepareQuery(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    TextQuery query;
    for (const std::string& alternative : splitKeepingEmpty(toUpperCodePage(text), ';'))
        query.alternatives.push_back(splitKeepingEmpty(alternative, '+'));
    return query;
}

namespace {

// Where the terms are looked for: in a text already upper-cased, or in an ASCII text as it
// is. Upper-casing maps ASCII only to ASCII, so in an ASCII text a term's letters may stand in
// either case and everything else must be as in the term (which then never matches bytes
// beyond ASCII).
struct InUpperText {
    static size_t find(std::string_view text, std::string_view term) { return text.find(term); }
    static bool equal(std::string_view text, std::string_view term) { return text == term; }
};

struct InAsciiText {
    static char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }
    static bool equal(std::string_view text, std::string_view term)
    {
        if (text.size() != term.size())
            return false;
        for (size_t i = 0; i < text.size(); ++i)
            if (upper(text[i]) != term[i])
                return false;
        return true;
    }
    static size_t find(std::string_view text, std::string_view term)
    {
        // An empty term is found at 0, as with std::string_view::find.
        if (term.empty())
            return 0;
        if (term.size() > text.size())
            return std::string_view::npos;
        const char first = term[0];
        const char lowerFirst = (first >= 'A' && first <= 'Z') ? static_cast<char>(first + ('a' - 'A')) : first;
        for (size_t at = 0; at + term.size() <= text.size(); ++at) {
            // Candidates start with the term's first letter in either case, and equal checks the
            // rest. The loop bound keeps the substring inside the text.
            if ((text[at] == first || text[at] == lowerFirst) && equal(text.substr(at + 1, term.size() - 1), term.substr(1)))
                return at;
        }
        return std::string_view::npos;
    }
};

// Example: "<ROCK>" becomes ROCK with the whole-word flag. In "HARD ROCK" it is found at 5, ends
// at 9 = size, and the byte before is a space, so it matches. In "ROCKY ROCK" the first hit at 0
// is followed by 'Y', so the result is false without trying later hits.
template <typename In>
bool matchTermIn(std::string_view text, std::string_view upperTerm)
{
    bool wholeWord = false;
    if (enclosedIn(upperTerm, '<', '>')) {
        upperTerm = upperTerm.substr(1, upperTerm.size() - 2);
        wholeWord = true;
    }
    // Quotes are checked after angle brackets, so "<\"X\">" becomes an exact comparison of the
    // whole text and the whole-word flag has no effect.
    if (enclosedIn(upperTerm, '"', '"'))
        return In::equal(text, upperTerm.substr(1, upperTerm.size() - 2));
    const size_t at = In::find(text, upperTerm);
    if (at == std::string_view::npos)
        return false;
    if (!wholeWord)
        return true;
    const size_t end = at + upperTerm.size();
    const bool boundaryBefore = at == 0 || !isWordByte(static_cast<unsigned char>(text[at - 1]));
    const bool boundaryAfter = end >= text.size() || !isWordByte(static_cast<unsigned char>(text[end]));
    return boundaryBefore && boundaryAfter;
}

template <typename In>
bool matchQueryIn(const TextQuery& query, std::string_view text)
{
    // The marker as the first term of the first alternative turns the whole query into an
    // empty-field test, and other alternatives are ignored. For example, "[*LEER*];ABBA" matches
    // only empty fields.
    if (!query.alternatives.empty() && !query.alternatives.front().empty() &&
        query.alternatives.front().front() == kLeer)
        return text.empty();
    // An alternative matches when every one of its terms does. An empty term is found at 0 in any
    // text, so a query prepared from "a;" matches every field.
    for (const auto& terms : query.alternatives) {
        bool all = true;
        for (const std::string& term : terms) {
            if (!matchTermIn<In>(text, term)) {
                all = false;
                break;
            }
        }
        if (all)
            return true;
    }
    return false;
}

} // namespace

bool matchTerm(std::string_view upperText, std::string_view upperTerm)
{
    return matchTermIn<InUpperText>(upperText, upperTerm);
}

bool matchAsciiTerm(std::string_view asciiText, std::string_view upperTerm)
{
    return matchTermIn<InAsciiText>(asciiText, upperTerm);
}

bool matchQuery(const TextQuery& query, std::string_view field)
{
    // Upper-cases the field on each call; RecordMatcher instead uses matchUpperQuery or
    // matchAsciiQuery with its own buffer.
    return matchUpperQuery(query, toUpperCodePage(field));
}

bool matchUpperQuery(const TextQuery& query, std::string_view upper)
{
    return matchQueryIn<InUpperText>(query, upper);
}

bool matchAsciiQuery(const TextQuery& query, std::string_view asciiField)
{
    return matchQueryIn<InAsciiText>(query, asciiField);
}

} // namespace rh
