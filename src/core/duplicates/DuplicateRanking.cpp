/*
 * Orders a group of records best first by a list of rules. A setting text names the rules in
 * order; rankRulesOf turns it into a complete rule list and rankRulesText turns the list back into
 * text. orderBestFirst sorts stably, and the first rule that tells two records apart decides their
 * order, so full ties keep their input order. A record counts as lossless by its file extension or
 * else by its audio coding.
 */
#include "core/duplicates/DuplicateRanking.h"

#include "core/catalogue/AudioCoding.h"
#include "core/catalogue/ListData.h"

#include <algorithm>
#include <array>

namespace rh {
namespace {

struct RuleName {
    RankRule rule;
    std::string_view name;
};
constexpr std::array<RuleName, 4> kRules {{{RankRule::Lossless, "verlustfrei"},
                                          {RankRule::BitRate, "bitrate"},
                                          {RankRule::Length, "laenge"},
                                          {RankRule::ListDate, "listendatum"}}};

std::string lowerExtension(std::string_view path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("/\\");
    // A dot that comes before the last separator belongs to a folder name, so "a.b/c" has no
    // extension; only ASCII letters are lowered.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    std::string ext(path.substr(dot + 1));
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext;
}

// Negative when a is better than b by this rule, positive when b is, 0 when they tie.
int compareBy(RankRule rule, const CListData& a, const CListData& b)
{
    switch (rule) {
    case RankRule::Lossless:
        // A lossless a against a lossy b gives 0 - 1 = -1, so a ranks first; a higher bit rate and
        // a longer length also rank first.
        return int(isLosslessRecord(b)) - int(isLosslessRecord(a));
    case RankRule::BitRate:
        return b.m_nBitRate < a.m_nBitRate ? -1 : b.m_nBitRate > a.m_nBitRate;
    case RankRule::Length:
        return b.m_nLaenge < a.m_nLaenge ? -1 : b.m_nLaenge > a.m_nLaenge;
    case RankRule::ListDate: {
        const double da = a.dateListe().oleDate(), db = b.dateListe().oleDate();
        // An earlier list date ranks first.
        return da < db ? -1 : da > db;
    }
    }
    return 0;
}

} // namespace

std::vector<RankRule> rankRulesOf(std::string_view setting)
{
    std::vector<RankRule> rules;
    // Words are split at commas and trimmed of spaces; unknown words and repeats are skipped, and
    // case must match.
    while (!setting.empty()) {
        const size_t comma = setting.find(',');
        std::string_view word = setting.substr(0, comma);
        setting = comma == std::string_view::npos ? std::string_view() : setting.substr(comma + 1);
        while (!word.empty() && word.front() == ' ')
            word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ')
            word.remove_suffix(1);
        for (const RuleName& r : kRules)
            if (r.name == word && std::find(rules.begin(), rules.end(), r.rule) == rules.end())
                rules.push_back(r.rule);
    }
    // Rules left unnamed are appended in table order, so "laenge, bitrate" gives Length, BitRate,
    // Lossless, ListDate, and an empty setting gives all four in table order.
    for (const RuleName& r : kRules)
        if (std::find(rules.begin(), rules.end(), r.rule) == rules.end())
            rules.push_back(r.rule);
    return rules;
}

std::string rankRulesText(std::span<const RankRule> rules)
{
    std::string text;
    for (RankRule rule : rules)
        for (const RuleName& r : kRules)
            if (r.rule == rule)
                text += (text.empty() ? "" : ",") + std::string(r.name);
    return text;
}

bool isLosslessRecord(const CListData& record)
{
    const std::string ext = lowerExtension(record.dateiname());
    if (ext == "flac" || ext == "aif" || ext == "aiff" || ext == "wv" || ext == "ape")
        return true;
    return audioCodingOf(record) == AudioCoding::Verlustfrei;
}

void orderBestFirst(std::vector<CListData*>& group, std::span<const RankRule> rules)
{
    std::stable_sort(group.begin(), group.end(), [&](const CListData* a, const CListData* b) {
        for (RankRule rule : rules)
            if (const int c = compareBy(rule, *a, *b))
                return c < 0;
        return false;
    });
}

} // namespace rh
