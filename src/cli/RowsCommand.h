#pragma once
// The course every command on a project's rows takes: its arguments (the project path, its
// own options, the row scope and, for commands that change the project, -o and --ueberschreiben),
// the project opened with the rows in scope chosen, and the save with the count of changed rows
// (see SaveTarget.h: nothing is written when nothing changed).
//
//   rhcli::RowsCommand run(kUsage);
//   if (!run.parse(args, {"--suchen"}, {"--gross-klein"}) || !run.open())
//       return 1;                                   // the reason (or the usage) is printed
//   const int changed = work(run.rows(), run.args().value("--suchen"));
//   return run.saveAndReport(changed);             // "Anzahl der modifizierten Zeilen = N"
#include "cli/CommandArgs.h"
#include "cli/RowScopeOptions.h"
#include "cli/SaveTarget.h"
#include "core/document/RillenhofDoc.h"

#include <string>
#include <vector>

namespace rhcli {

class RowsCommand {
public:
    // `saves`: the command changes the project (it takes -o).
    explicit RowsCommand(std::string usage, bool saves = true) : m_usage(std::move(usage)), m_saves(saves) {}

    // False after printing the reason, or the usage for arguments that do not fit.
    bool parse(const Args& given, std::span<const std::string_view> valueOptions, std::initializer_list<std::string_view> flags);
    bool parse(const Args& given, std::initializer_list<std::string_view> valueOptions, std::initializer_list<std::string_view> flags)
    {
        return parse(given, std::span<const std::string_view>(valueOptions.begin(), valueOptions.size()), flags);
    }
    // Checks that -o may be written, opens the project and takes the rows in scope; false after
    // printing why.
    bool open();

    const CommandArgs& args() const { return m_args; }
    rh::CRillenhofDoc& doc() { return m_doc; }
    const std::vector<CListData*>& rows() const { return m_rows; }

    // Saves in place or to -o, then prints string 318 with `changed`; the exit code (0, 3 when
    // the project was saved beside a file another program changed, 1).
    int saveAndReport(int changed);
    int save() { return m_target.save(m_doc, m_args.path); }
    int saveInOrder(std::span<CListData* const> records) { return m_target.saveInOrder(m_doc, m_args.path, records); }

private:
    std::string m_usage;
    bool m_saves;
    RowScopeOptions m_scope;
    SaveTarget m_target;
    CommandArgs m_args;
    rh::CRillenhofDoc m_doc;
    std::vector<CListData*> m_rows;
};

} // namespace rhcli
