#pragma once
// The rows ("Bereich") a command on a project works on, parsed the same way for every
// command. Without scope options a command covers all records in stored order; the options
// narrow that, in this order:
//
//   search criteria, meaning as in `search` (and the search dialog):
//     --titel Q --interpret Q --album Q --albumzusatz Q --cointerpret Q --kommentar Q
//     --suchbegriff Q --dateiname Q --genre T --tempo T --bewertung T --user1 T --user2 T
//     --user3 T --jahr-von JJJJ --jahr-bis JJJJ --typen mp3,wav,midi,wma,m4a,flac,ogg,opus,aiff
//     --oder --umdrehen --sort SPALTE[:auf|ab]
//     Each is also accepted as --suche-titel, --suche-oder, ...
//   A command never gives one of these names a meaning of its own (`group` sets fields with
//   --setze-titel …, `arrange` names folders with --ordner-interpret …).
//   --markierte       only the rows stored as marked in the file
//   --zeilen 1,4-7    only these 1-based positions of what is left (repeatable)
//
// Use in a command (see CmdSearch.cpp):
//
//   int runX(const rhcli::Args& given)
//   {
//       rhcli::Args args = given;
//       rhcli::RowScopeOptions scope;
//       rhcli::SaveTarget target;                       // -o AUS.rhof, see SaveTarget.h
//       if (!scope.take(args, {"--titel", "--felder"}) || !target.take(args))
//           return 1;                                   // the reason is on stderr
//       ... the command's own options and the project path: what is left in args ...
//       rh::CRillenhofDoc doc;
//       if (!rhcli::openDocumentOrReport(doc, path))
//           return 1;
//       const auto rows = scope.rows(doc);              // std::optional<std::vector<CListData*>>
//       if (!rows)
//           return 1;                                   // e.g. --zeilen past the end; on stderr
//       ... work on *rows ...
//       return target.save(doc, path);                  // 0, or 1 after printing why
//   }
//
// Nothing here changes the document: no row is hidden, no mark is cleared, so a save
// after the command writes every record with the marks it had.
#include "cli/Command.h"
#include "core/search/SearchCriteria.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CListData;

namespace rh {
class CRillenhofDoc;
}

namespace rhcli {

class RowScopeOptions {
public:
    // The options as they belong in a usage line.
    static constexpr const char* kUsage =
        "[--titel Q] [--interpret Q] [--album Q] [--albumzusatz Q] [--cointerpret Q] [--kommentar Q] "
        "[--suchbegriff Q] [--dateiname Q] [--genre T] [--tempo T] [--bewertung T] [--user1 T] [--user2 T] "
        "[--user3 T] [--jahr-von JJJJ] [--jahr-bis JJJJ] [--typen mp3,wav,midi,wma,m4a,flac,ogg,opus,aiff] [--oder] [--umdrehen] "
        "[--sort SPALTE[:auf|ab]] [--markierte] [--zeilen 1,4-7]";
    // The short form for the command list of --help.
    static constexpr const char* kShortUsage = "[Bereich]";

    // Takes the scope options (with their values) out of `args`; the rest stays in order.
    // `commandOptions` are the command's own options that take a value: they and their
    // value are passed over, so a value is never read as a scope option. False after
    // printing the reason.
    bool take(Args& args, std::span<const std::string_view> commandOptions);
    bool take(Args& args, std::initializer_list<std::string_view> commandOptions = {})
    {
        return take(args, std::span<const std::string_view>(commandOptions.begin(), commandOptions.size()));
    }

    // The records in scope, in order; nothing (after printing the reason) when the
    // criteria are refused or a --zeilen position is past the end.
    std::optional<std::vector<CListData*>> rows(const rh::CRillenhofDoc& doc) const;

    // Whether any option narrowed the rows.
    bool narrows() const { return m_searching || m_markedOnly || !m_positions.empty(); }
    const rh::SearchCriteria& criteria() const { return m_criteria; }

private:
    // One search option (plain name) with the argument after it; false after printing the
    // reason for a bad or missing value.
    bool takeSearchOption(std::string_view name, const std::string* value, bool& consumedValue);
    bool takePositions(const std::string& list);

    rh::SearchCriteria m_criteria;
    bool m_searching = false;
    bool m_markedOnly = false;
    std::vector<std::pair<long long, long long>> m_positions; // 1-based, inclusive
};

} // namespace rhcli
