#include "core/search/TextQuery.h"

#include "core/base/Text.h"

namespace rh {
namespace {

constexpr std::string_view kLeer = "[*LEER*]";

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

bool isWordByte(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool enclosedIn(std::string_view term, char open, char close)
{
    return term.size() >= 2 && term.front() == open && term.back() == close;
}

} // namespace

std::optional<TextQuery> prepareQuery(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    TextQuery query;
    for (const std::string& alternative : splitKeepingEmpty(toUpperCodePage(text), ';'))
        query.alternatives.push_back(splitKeepingEmpty(alternative, '+'));
    return query;
}

bool matchTerm(std::string_view upperText, std::string_view upperTerm)
{
    bool wholeWord = false;
    if (enclosedIn(upperTerm, '<', '>')) {
        upperTerm = upperTerm.substr(1, upperTerm.size() - 2);
        wholeWord = true;
    }
    if (enclosedIn(upperTerm, '"', '"'))
        return upperText == upperTerm.substr(1, upperTerm.size() - 2);
    const size_t at = upperText.find(upperTerm);
    if (at == std::string_view::npos)
        return false;
    if (!wholeWord)
        return true;
    const size_t end = at + upperTerm.size();
    const bool boundaryBefore = at == 0 || !isWordByte(static_cast<unsigned char>(upperText[at - 1]));
    const bool boundaryAfter = end >= upperText.size() || !isWordByte(static_cast<unsigned char>(upperText[end]));
    return boundaryBefore && boundaryAfter;
}

bool matchQuery(const TextQuery& query, std::string_view field)
{
    return matchUpperQuery(query, toUpperCodePage(field));
}

bool matchUpperQuery(const TextQuery& query, std::string_view upper)
{
    if (!query.alternatives.empty() && !query.alternatives.front().empty() &&
        query.alternatives.front().front() == kLeer)
        return upper.empty();
    for (const auto& terms : query.alternatives) {
        bool all = true;
        for (const std::string& term : terms) {
            if (!matchTerm(upper, term)) {
                all = false;
                break;
            }
        }
        if (all)
            return true;
    }
    return false;
}

} // namespace rh
