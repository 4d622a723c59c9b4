#include "cli/Completion.h"

#include "cli/CliHelp.h"
#include "cli/RecordTable.h"
#include "core/catalogue/ListData.h"

namespace rhcli {
namespace {

const char* kindWord(ValueKind kind)
{
    switch (kind) {
    case ValueKind::None: return "none";
    case ValueKind::Text: return "text";
    case ValueKind::Project: return "project";
    case ValueKind::Folder: return "folder";
    case ValueKind::File: return "file";
    case ValueKind::Columns: return "columns";
    case ValueKind::Column: return "column";
    case ValueKind::Choice: return "choice";
    }
    return "text";
}

// A word for the script inside single quotes.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The operand kinds of a command: from its entry, else the first word of its usage line
// (a name ending in .rhof is a project, ORDNER a folder, DATEI a file).
std::string operandKinds(const Command& c)
{
    std::string out;
    if (const CommandDoc* doc = commandDoc(c.name)) {
        for (const OperandDoc& o : doc->operands) {
            std::string word = o.kind == ValueKind::Choice ? "choice:" + o.choices : kindWord(o.kind);
            for (char& ch : word)
                if (ch == ' ')
                    ch = ',';
            out += (out.empty() ? "" : " ") + word + (o.placeholder.ends_with("...") ? "..." : "");
        }
        return out;
    }
    const std::string usage = c.usage;
    const size_t start = usage.find(' ');
    const std::string first = start == std::string::npos ? "" : usage.substr(start + 1, usage.find(' ', start + 1) - start - 1);
    if (first.find(".rhof") != std::string::npos)
        return "project";
    if (first.starts_with("ORDNER"))
        return "folder...";
    if (first.starts_with("DATEI"))
        return "file...";
    return "text";
}

} // namespace

std::string bashCompletion()
{
    std::string commandsWord;
    for (const Command& c : sortedCommands())
        commandsWord += std::string(commandsWord.empty() ? "" : " ") + c.name;

    std::string columns;
    for (int column = 0; column < COL_ANZAHL; ++column)
        columns += (column ? " " : "") + std::to_string(column) + ":" + columnKey(column);

    std::string out =
        "# bash completion for rillenhof-cli\n"
        "# Made by `rillenhof-cli completion bash` from the program's own command table; do not edit.\n\n"
        "_rillenhof_cli_commands=" + quoted(commandsWord) + "\n"
        "_rillenhof_cli_columns=" + quoted(columns) + "\n\n";
    // Per command: its options ("name kind[:choices]" per line) and its operands.
    out += "_rillenhof_cli_options()\n{\n    case $1 in\n";
    for (const Command& c : sortedCommands()) {
        std::string lines;
        for (const OptionDoc& o : optionsOf(c.name)) {
            std::string word = o.kind == ValueKind::Choice ? std::string("choice:") + o.choices : kindWord(o.kind);
            for (char& ch : word)
                if (ch == ' ')
                    ch = ',';
            lines += o.name + " " + word + "\n";
        }
        lines += "--help none";
        out += "    " + quoted(c.name) + ") printf '%s\\n' " + quoted(lines) + " ;;\n";
    }
    out += "    esac\n}\n\n";
    out += "_rillenhof_cli_operands()\n{\n    case $1 in\n";
    for (const Command& c : sortedCommands())
        out += "    " + quoted(c.name) + ") echo " + quoted(operandKinds(c)) + " ;;\n";
    out += "    esac\n}\n\n";

    out += R"BASH(# Offers the values of one kind for the word being completed ($cur).
_rillenhof_cli_values()
{
    local kind=${1%%:*} choices prefix nl=$'\n'
    local IFS=$'\n'
    case $kind in
    project)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -X '!*.rhof' -- "$cur") $(compgen -d -- "$cur")) ;;
    folder)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -d -- "$cur")) ;;
    file)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur")) ;;
    choice)
        # A list takes its values comma-separated: complete after the last comma.
        choices=${1#choice:}
        prefix=
        [[ $cur == *,* ]] && prefix=${cur%,*},
        COMPREPLY=($(compgen -P "$prefix" -W "${choices//,/$nl}" -- "${cur##*,}")) ;;
    columns|column)
        prefix=
        [[ $kind == columns && $cur == *,* ]] && prefix=${cur%,*},
        COMPREPLY=($(compgen -P "$prefix" -W "${_rillenhof_cli_columns// /$nl}" -- "${cur##*,}"))
        # One match: only its number goes into the line; several: shown with their names.
        (( ${#COMPREPLY[@]} == 1 )) && COMPREPLY=("${COMPREPLY[0]%%:*}") ;;
    esac
    return 0
}

_rillenhof_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local command=${COMP_WORDS[1]} line kind i operand=0
    COMPREPLY=()
    if (( COMP_CWORD == 1 )); then
        COMPREPLY=($(compgen -W "$_rillenhof_cli_commands help --help --version" -- "$cur"))
        return 0
    fi
    if [[ $command == help || $command == --help ]]; then
        (( COMP_CWORD == 2 )) && COMPREPLY=($(compgen -W "$_rillenhof_cli_commands" -- "$cur"))
        return 0
    fi
    local options
    options=$(_rillenhof_cli_options "$command") || return 0
    # The value of an option?
    while read -r line; do
        if [[ ${line%% *} == "$prev" && ${line#* } != none ]]; then
            _rillenhof_cli_values "${line#* }"
            return 0
        fi
    done <<< "$options"
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(printf '%s\n' "$options" | cut -d' ' -f1)" -- "$cur"))
        return 0
    fi
    # An operand: count those before this word (words that are neither options nor their values).
    for (( i = 2; i < COMP_CWORD; i++ )); do
        if [[ ${COMP_WORDS[i]} == -* ]]; then
            grep -q -- "^${COMP_WORDS[i]} none\$" <<< "$options" || (( i++ ))
        else
            (( operand++ ))
        fi
    done
    local kinds=($(_rillenhof_cli_operands "$command"))
    (( ${#kinds[@]} )) || return 0
    kind=${kinds[operand]}
    if [[ -z $kind && ${kinds[-1]} == *... ]]; then
        kind=${kinds[-1]}
    fi
    [[ -n $kind ]] && _rillenhof_cli_values "${kind%...}"
    return 0
}

complete -F _rillenhof_cli rillenhof-cli
)BASH";
    return out;
}

} // namespace rhcli
