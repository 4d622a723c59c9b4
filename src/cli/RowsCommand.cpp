/*
 * Runs the common course of a command on a project's rows: parse takes the save options and the
 * row scope out of a copy of the arguments before the command's own options are parsed, open
 * checks the -o file, opens the project and notes its contents, and saveAndReport saves and prints
 * the count of changed rows.
 */
#include "cli/RowsCommand.h"

#include "cli/ScopedRows.h"
#include "core/base/Format.h"
#include "core/base/StringTable.h"

#include <cstdio>

namespace rhcli {

bool RowsCommand::parse(const Args& given, std::span<const std::string_view> valueOptions,
                        std::initializer_list<std::string_view> flags)
{
    Args args = given;
    if ((m_saves && !m_target.take(args)) || !m_scope.take(args, valueOptions))
        return false;
    if (!m_args.parse(args, valueOptions, flags))
        return fail(m_usage) == 0;
    return true;
}

bool RowsCommand::open()
{
    if (m_saves && !m_target.mayWrite(m_args.path))
        return false;
    auto rows = openScopedRows(m_doc, m_args.path, m_scope);
    if (!rows)
        return false;
    m_rows = std::move(*rows);
    // Noted only after opening succeeded, so the fingerprint describes the project before the
    // command changes any row.
    m_target.remember(m_doc);
    return true;
}

int RowsCommand::saveAndReport(int changed)
{
    const int saved = save();
    // A save beside the project still counts as saved, so the count is printed there too; other
    // failures return without it.
    if (saved != 0 && saved != kExitSavedBeside)
        return saved;
    std::fputs((rh::format(rh::loadString(318), changed) + "\n").c_str(), stdout);
    return saved;
}

} // namespace rhcli
