#pragma once
// The criteria of one search, prepared once (upper-cased, split, years read) and then tested
// against each record: scope, file types, the criteria linked with AND or OR, and the
// inversion.
#include "core/catalogue/ListData.h"
#include "core/search/SearchCriteria.h"
#include "core/search/TextQuery.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rh {

// Why criteria were refused: the string-table message (308: a year is not four digits,
// 309: "bis" is below "von") and the field that gets the focus.
struct SearchCriteriaError {
    enum class Field { JahrVon, JahrBis };
    int messageId = 0;
    Field field = Field::JahrVon;
};

// Checks the year fields; nothing when the criteria can be searched.
std::optional<SearchCriteriaError> checkSearchCriteria(const SearchCriteria& criteria);

// The year of a year field: -1 when empty (call only on checked criteria).
int searchYear(const std::string& field);
// A bound of the bit-rate range in kbit/s: -1 when empty.
int searchBitRate(const std::string& field);

class RecordMatcher {
public:
    explicit RecordMatcher(const SearchCriteria& criteria);

    // Scope and file types first (a record failing them never matches, inverted or not),
    // then the criteria and the inversion. Remembers results of shared texts: one matcher
    // serves one thread.
    bool matches(const CListData& record) const;

    // Criteria given (text, year bound, drop-down); OR links only from two on.
    int criteriaCount() const { return m_criteriaCount; }
    bool linksWithOr() const { return m_or; }

private:
    struct TextCriterion {
        ListText field;
        TextQuery query;
        bool single; // a drop-down text: one term, no splitting
        // A shared field (artist, genre …) is tested once per distinct text: the result by
        // pool id, -1 while not yet known.
        mutable std::vector<int8_t> byPoolId;
    };

    bool inScopeAndType(const CListData& record) const;
    bool criteriaMatch(const CListData& record) const;
    static bool textMatches(const TextCriterion& t, const CListData& record);
    static bool textMatches(const TextCriterion& t, std::string_view field);

    SearchScope m_scope;
    SearchFileTypes m_types;
    std::vector<TextCriterion> m_texts; // in the order the search tests them (shared fields first)
    int m_von = -1;
    int m_bis = -1;
    int m_rateVon = -1; // kbit/s
    int m_rateBis = -1;
    std::optional<AudioCoding> m_coding;
    int m_criteriaCount = 0;
    bool m_or = false;
    bool m_invert = false;
};

} // namespace rh
