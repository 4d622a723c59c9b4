/*
 * Validates the year fields of a search and builds a RecordMatcher from its criteria. Text fields
 * become parsed queries, drop-downs single upper-cased terms, and years and bit rates numbers,
 * with -1 meaning no bound. matches first filters by scope and file type. criteriaMatch then walks
 * the text criteria, the year range and the bit-rate/coding criterion in that order, stopping
 * early under AND or OR, and the inversion comes last. Results for pooled texts are cached per
 * criterion in byPoolId, which is filled during const calls, so the cache is shared state of the
 * matcher.
 */
#include "core/search/RecordMatcher.h"

#include "core/base/Text.h"
#include "core/base/TextHelpers.h"

#include <algorithm>
#include <cctype>

namespace rh {
namespace {

// Exactly four ASCII digits: "0000" passes, while " 199", "199" and "19999" fail.
bool isYearText(const std::string& text)
{
    return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Any type value not listed here, unknown or otherwise, falls to the unbekannt switch.
bool typeAllowed(int32_t typ, const SearchFileTypes& types)
{
    switch (typ) {
    case DATEITYP_WAV: return types.wav;
    case DATEITYP_MP3: return types.mp3;
    case DATEITYP_MIDI: return types.midi;
    case DATEITYP_WMA: return types.wma;
    case DATEITYP_M4A: return types.m4a;
    case DATEITYP_FLAC: return types.flac;
    case DATEITYP_OGG: return types.ogg;
    case DATEITYP_OPUS: return types.opus;
    case DATEITYP_AIFF: return types.aiff;
    default: return types.unbekannt; // on, unless a search names one type alone
    }
}

} // namespace

// Returns the first problem found, in this order: a bad From year, a bad To year, then a range
// with To below From. For example, von "1990" and bis "1985" give 309 on JahrBis. Equal years
// pass.
std::optional<SearchCriteriaError> checkSearchCriteria(const SearchCriteria& criteria)
{
    using Field = SearchCriteriaError::Field;
    if (!criteria.jahrVon.empty() && !isYearText(criteria.jahrVon))
        return SearchCriteriaError {308, Field::JahrVon};
    if (!criteria.jahrBis.empty() && !isYearText(criteria.jahrBis))
        return SearchCriteriaError {308, Field::JahrBis};
    // Formats are checked first, so searchYear only reads empty texts or four-digit ones here.
    const int von = searchYear(criteria.jahrVon);
    const int bis = searchYear(criteria.jahrBis);
    if (von != -1 && bis != -1 && bis < von)
        return SearchCriteriaError {309, Field::JahrBis};
    return std::nullopt;
}

int searchYear(const std::string& field) { return field.empty() ? -1 : leadingNumber(field); }

// Clamped to 0 or more, so a typed bound can never become -1, the value that means no bound.
int searchBitRate(const std::string& field) { return field.empty() ? -1 : std::max(0, leadingNumber(field)); }

// Years and rates are converted once here; year texts are expected to have passed
// checkSearchCriteria.
RecordMatcher::RecordMatcher(const SearchCriteria& c)
    : m_scope(c.scope), m_types(c.fileTypes), m_von(searchYear(c.jahrVon)), m_bis(searchYear(c.jahrBis)),
      m_rateVon(searchBitRate(c.bitRateVon)), m_rateBis(searchBitRate(c.bitRateBis)), m_coding(c.coding),
      m_invert(c.umdrehen)
{
    // Read once: each cache gets one entry per pool text existing now. A record whose id is at or
    // beyond this size is compared directly in textMatches.
    const uint32_t poolSize = TextPool::size();
    const auto add = [&](ListText field, TextQuery query, bool single) {
        TextCriterion& t = m_texts.emplace_back(TextCriterion {field, std::move(query), single, {}});
        if (isPooledListText(field))
            t.byPoolId.assign(poolSize, -1);
    };
    const auto addText = [&](ListText field, const std::string& text) {
        if (auto query = prepareQuery(text))
            add(field, std::move(*query), false);
    };
    // A drop-down text is one term and is never split, so a ";" or "+" inside a genre name stays
    // part of the term.
    const auto addChoice = [&](ListText field, const std::string& text) {
        if (!text.empty())
            add(field, TextQuery {{{toUpperCodePage(text)}}}, true);
    };
    addText(ListText::Album, c.album);
    addText(ListText::Albumzusatz, c.albumzusatz);
    addText(ListText::CoInterpret, c.coInterpret);
    addChoice(ListText::Bewertung, c.bewertung);
    addChoice(ListText::Genre, c.genre);
    addChoice(ListText::User1, c.user1);
    addChoice(ListText::User2, c.user2);
    addChoice(ListText::User3, c.user3);
    addChoice(ListText::Tempo, c.tempo);
    addText(ListText::Dateiname, c.dateiname);
    addText(ListText::Interpret, c.interpret);
    addText(ListText::Kommentar, c.kommentar);
    addText(ListText::Suchbegriff, c.suchbegriff);
    addText(ListText::Titel, c.titel);
    // AND and OR give the same result in any order: the shared fields, each decided once
    // per distinct text, are tested first.
    std::stable_partition(m_texts.begin(), m_texts.end(), [](const TextCriterion& t) { return !t.byPoolId.empty(); });
    // Counts given fields: each text criterion, each year bound, each rate bound and the coding
    // count one each. For example, titel plus both years gives 3, although criteriaMatch tests the
    // two years as one step.
    m_criteriaCount = static_cast<int>(m_texts.size()) + (m_von != -1) + (m_bis != -1) + (m_rateVon != -1)
                      + (m_rateBis != -1) + m_coding.has_value();
    // ODER is honoured only from two criteria on. With one or none, AND and OR give the same
    // result anyway, so the difference shows only in linksWithOr.
    m_or = c.oder && m_criteriaCount >= 2;
}

bool RecordMatcher::matches(const CListData& record) const
{
    if (!inScopeAndType(record))
        return false;
    // Inversion flips only the criteria result. For example, an inverted title search for "ABBA"
    // matches every in-scope record without ABBA in its title.
    return criteriaMatch(record) != m_invert;
}

bool RecordMatcher::inScopeAndType(const CListData& record) const
{
    // Displayed and Marked read the record's own flags at the moment of the call.
    if (m_scope == SearchScope::Displayed && !record.isVisible())
        return false;
    if (m_scope == SearchScope::Marked && !record.isMarked())
        return false;
    return typeAllowed(record.m_nDateityp, m_types);
}

bool RecordMatcher::criteriaMatch(const CListData& record) const
{
    // AND stops at the first failing criterion, OR at the first matching one; otherwise the
    // last criterion's result stands (true when there is none).
    bool result = true;
    for (const TextCriterion& t : m_texts) {
        result = textMatches(t, record);
        // Under AND (m_or false) a failing criterion ends the search, and under OR a matching one
        // does.
        if (result == m_or)
            return result;
    }
    if (m_von != -1 || m_bis != -1) {
        const int year = record.m_nJahr;
        // A missing bound is open, so a single "von" year tests only the lower end.
        result = (m_von == -1 || year >= m_von) && (m_bis == -1 || year <= m_bis);
        if (result == m_or)
            return result;
    }
    // Bit rate and coding as one criterion, like the two year bounds; a record without a
    // rate (-1) fails a "von" bound and passes a "bis" bound, as a record without a year does.
    if (m_rateVon != -1 || m_rateBis != -1 || m_coding) {
        const int rate = record.m_nBitRate;
        result = (m_rateVon == -1 || rate >= m_rateVon) && (m_rateBis == -1 || rate <= m_rateBis)
                 && (!m_coding || audioCodingOf(record) == *m_coding);
    }
    return result;
}

// For a pooled field whose id has a cache slot, the first record with that id fills the slot with
// 1 or 0 from the pool's text. Later records sharing the id reuse it. Unpooled fields and ids
// without a slot compare the record's own text.
bool RecordMatcher::textMatches(const TextCriterion& t, const CListData& record)
{
    if (!t.byPoolId.empty()) {
        const uint32_t id = record.texts().pooledId(t.field);
        if (id < t.byPoolId.size()) {
            int8_t& known = t.byPoolId[id];
            if (known < 0)
                known = textMatches(t, TextPool::text(id)) ? 1 : 0;
            return known != 0;
        }
    }
    return textMatches(t, record.text(t.field));
}

// A single criterion holds exactly one term, alternatives[0][0], as addChoice stored it.
bool RecordMatcher::textMatches(const TextCriterion& t, std::string_view field)
{
    // Most texts are plain ASCII: they are searched as they are, the others upper-cased.
    if (isAsciiText(field))
        return t.single ? matchAsciiTerm(field, t.query.alternatives[0][0]) : matchAsciiQuery(t.query, field);
    thread_local std::string upper; // keeps its room from row to row
    assignUpperCodePage(upper, field);
    return t.single ? matchTerm(upper, t.query.alternatives[0][0]) : matchUpperQuery(t.query, upper);
}

} // namespace rh
