/*
 * Turns a command's scope options into a set of rows. take walks the arguments once: search
 * options go to takeSearchOption, --zeilen lists to takePositions and --markierte to a flag, and
 * every other argument stays in order for the command. Text options reach m_criteria through a
 * table of member pointers. rows applies all this to an opened document in a fixed order: match
 * and sort, drop unmarked rows, then pick 1-based positions from what remains.
 */
#include "cli/RowScopeOptions.h"

#include "cli/RecordTable.h"
#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/document/RillenhofDoc.h"
#include "core/ordering/RecordSort.h"
#include "core/search/RecordMatcher.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace rhcli {
namespace {

// A prefixed name becomes the plain one by replacing this with "--": "--suche-titel" turns into
// "--titel".
constexpr std::string_view kPrefix = "--suche-";

const std::map<std::string_view, std::string rh::SearchCriteria::*>& textOptions()
{
    using C = rh::SearchCriteria;
    // Each entry points at the std::string member of SearchCriteria that holds the option's value;
    // the map is built once, on first use.
    static const std::map<std::string_view, std::string C::*> options {
        {"--titel", &C::titel},       {"--interpret", &C::interpret},     {"--album", &C::album},
        {"--albumzusatz", &C::albumzusatz}, {"--cointerpret", &C::coInterpret}, {"--kommentar", &C::kommentar},
        {"--suchbegriff", &C::suchbegriff}, {"--dateiname", &C::dateiname}, {"--genre", &C::genre},
        {"--tempo", &C::tempo},       {"--bewertung", &C::bewertung},     {"--user1", &C::user1},
        {"--user2", &C::user2},       {"--user3", &C::user3},             {"--jahr-von", &C::jahrVon},
        {"--jahr-bis", &C::jahrBis}};
    return options;
}

bool isSearchOption(std::string_view name)
{
    // The four names outside the map get their own handling in takeSearchOption; --markierte and
    // --zeilen are not search options and are checked before this.
    return textOptions().contains(name) || name == "--typen" || name == "--sort" || name == "--oder" ||
           name == "--umdrehen";
}

// Sets the file types from "mp3,wav"; false for an unknown type.
bool parseTypes(const std::string& list, rh::SearchFileTypes& types)
{
    // Every field is reset first, so a repeated --typen replaces the earlier choice instead of
    // adding to it.
    types = {false, false, false, false, false, true, false, false, false, false}; // unknown types stay tested
    const std::map<std::string, bool*> byName {
        {"wav", &types.wav}, {"mp3", &types.mp3}, {"midi", &types.midi}, {"wma", &types.wma}, {"m4a", &types.m4a},
        {"flac", &types.flac}, {"ogg", &types.ogg}, {"opus", &types.opus}, {"aiff", &types.aiff}};
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        // An empty item, as from "mp3," or an empty list, is not in the map and is refused; a
        // repeated type does no harm.
        const auto it = byName.find(list.substr(start, comma - start));
        if (it == byName.end())
            return false;
        *it->second = true;
        start = comma + 1;
    }
    return true;
}

bool parsePosition(std::string_view text, long long& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Positions start at 1: "0" and "-3" parse but are refused, and "4x" fails because not all of
    // it is read.
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= 1;
}

} // namespace

bool RowScopeOptions::take(Args& args, std::span<const std::string_view> commandOptions)
{
    Args rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        // A command option takes its value along, so that value is never read as a scope option.
        // With commandOptions {"--felder"}, "--titel Blau --felder --titel p.rhof" leaves
        // "--felder --titel p.rhof" for the command.
        if (std::find(commandOptions.begin(), commandOptions.end(), a) != commandOptions.end()) {
            rest.push_back(a);
            if (value)
                rest.push_back(args[++i]);
            continue;
        }
        if (a == "--markierte") {
            m_markedOnly = true;
            continue;
        }
        if (a == "--zeilen") {
            if (!value)
                return fail("Die Option --zeilen braucht eine Liste wie 1,4-7.") == 0;
            // --zeilen may be given several times; each list adds to m_positions.
            if (!takePositions(args[++i]))
                return false;
            continue;
        }
        const bool prefixed = std::string_view(a).starts_with(kPrefix);
        const std::string name = prefixed ? "--" + a.substr(kPrefix.size()) : a;
        if (!isSearchOption(name)) {
            // A prefixed unknown name was meant as a search option and is an error; without the
            // prefix it belongs to the command.
            if (prefixed)
                return fail("Unbekannte Suchoption \"" + a + "\".") == 0;
            rest.push_back(a);
            continue;
        }
        bool consumedValue = false;
        if (!takeSearchOption(name, value, consumedValue))
            return false;
        if (consumedValue)
            ++i;
    }
    // args is replaced only on success; after any error it stays as given.
    args = std::move(rest);
    return true;
}

bool RowScopeOptions::takeSearchOption(std::string_view name, const std::string* value, bool& consumedValue)
{
    // Any search option, even --oder alone, makes rows match and sort instead of taking every
    // record.
    m_searching = true;
    if (name == "--oder") {
        m_criteria.oder = true;
        return true;
    }
    if (name == "--umdrehen") {
        m_criteria.umdrehen = true;
        return true;
    }
    // The value is missing only when the option is the last argument.
    if (!value)
        return fail(rh::format("Die Option %s braucht einen Wert.", std::string(name))) == 0;
    consumedValue = true;
    if (name == "--typen") {
        if (!parseTypes(*value, m_criteria.fileTypes))
            return fail("Ungültige Dateitypen \"" + *value + "\" (erlaubt: mp3,wav,midi,wma,m4a,flac,ogg,opus,aiff).") == 0;
    } else if (name == "--sort") {
        int direction = 1;
        // parseSortKey fills sortColumn directly; its direction of 1 or -1 becomes sortAscending.
        if (!parseSortKey(*value, m_criteria.sortColumn, direction))
            return fail("Ungültiger Sortierschlüssel \"" + *value + "\" (SPALTE[:auf|ab], Spalte 0 bis 28).") == 0;
        m_criteria.sortAscending = direction > 0;
    } else {
        // Every name that reaches here is a map key: isSearchOption let it through, and the other
        // four were handled above. A repeated option keeps its last value.
        m_criteria.*textOptions().at(name) = *value;
    }
    return true;
}

bool RowScopeOptions::takePositions(const std::string& list)
{
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view item = std::string_view(list).substr(start, comma - start);
        const size_t dash = item.find('-');
        long long first = 0;
        long long last = 0;
        // A single number is a range of one: "3" gives (3, 3) and "4-7" gives (4, 7). "4-" fails
        // on its empty end, and "7-4" on last < first.
        const bool ok = dash == std::string_view::npos
                            ? parsePosition(item, first) && parsePosition(item, last)
                            : parsePosition(item.substr(0, dash), first) && parsePosition(item.substr(dash + 1), last);
        if (!ok || last < first)
            return fail("Ungültige Zeilenangabe \"" + list + "\" (Positionen ab 1, z. B. 1,4-7).") == 0;
        m_positions.emplace_back(first, last);
        start = comma + 1;
    }
    return true;
}

std::optional<std::vector<CListData*>> RowScopeOptions::rows(const rh::CRillenhofDoc& doc) const
{
    std::vector<CListData*> rows;
    rows.reserve(static_cast<size_t>(doc.recordCount()));
    if (m_searching) {
        // The criteria are checked before any matching; a refusal prints its string-table message.
        if (const auto error = rh::checkSearchCriteria(m_criteria)) {
            fail(std::string(rh::loadString(error->messageId)));
            return std::nullopt;
        }
        const rh::RecordMatcher matcher(m_criteria);
        for (int i = 0; i < doc.recordCount(); ++i)
            if (matcher.matches(*doc.recordAt(i)))
                rows.push_back(doc.recordAt(i));
        // Sorting applies only to the matches and only when a sort column was given; otherwise
        // matches stay in stored order.
        if (m_criteria.sortColumn != -1) {
            COMPAREPARAMETER param;
            param.addKey(m_criteria.sortColumn, m_criteria.sortAscending ? 1 : -1);
            rh::sortRecords(rows, param);
        }
    } else {
        for (int i = 0; i < doc.recordCount(); ++i)
            rows.push_back(doc.recordAt(i));
    }
    // The mark filter runs after search and sort, so --zeilen positions count the rows left after
    // both.
    if (m_markedOnly)
        std::erase_if(rows, [](const CListData* r) { return !r->isMarked(); });
    if (m_positions.empty())
        return rows;

    std::vector<bool> chosen(rows.size(), false);
    for (const auto& [first, last] : m_positions) {
        // Only the end needs checking, because takePositions made sure 1 <= first <= last. With 10
        // rows, "--zeilen 8-12" is refused here.
        if (last > static_cast<long long>(rows.size())) {
            fail(rh::format("Die Zeile %lld gibt es nicht: der Bereich hat %d Zeile(n).", last, static_cast<int>(rows.size())));
            return std::nullopt;
        }
        // Overlapping or repeated ranges only set the same flags again, so a row is picked once.
        std::fill(chosen.begin() + (first - 1), chosen.begin() + last, true);
    }
    std::vector<CListData*> picked;
    // Rows come out in scope order, not in the order the positions were given: "--zeilen 7,2-3"
    // yields rows 2, 3 and 7.
    for (size_t i = 0; i < rows.size(); ++i)
        if (chosen[i])
            picked.push_back(rows[i]);
    return picked;
}

} // namespace rhcli
