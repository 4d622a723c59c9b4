#pragma once
// What each command takes, described once: the per-command help (`rillenhof-cli help BEFEHL`),
// the manual page and the shell completion are all made from these tables, so none of them can
// tell something the others do not. A test checks them against the usage lines the commands
// print themselves.
//
// A command without an entry here is still listed everywhere: its options are then read from
// its usage line (see optionsOf).
#include <string>
#include <string_view>
#include <vector>

namespace rhcli {

// What an operand or an option value is, for the completion.
enum class ValueKind {
    None,    // a flag
    Text,    // free text or a number: nothing to offer
    Project, // a .rhof file
    Folder,
    File,
    Columns, // column numbers, comma-separated
    Column,  // one column number (":auf" or ":ab" may follow)
    Choice,  // one of `choices`
};

struct OptionDoc {
    std::string name;        // "--wurzel", "-o"
    std::string placeholder; // "ORDNER"; empty for a flag
    ValueKind kind = ValueKind::None;
    std::string help;        // one German sentence
    std::string choices;     // blank-separated words for ValueKind::Choice
};

struct OperandDoc {
    std::string placeholder; // "ORDNER..."
    ValueKind kind = ValueKind::Text;
    std::string choices;
};

struct CommandDoc {
    std::string name;
    std::vector<OperandDoc> operands; // in order; a placeholder ending in "..." repeats
    std::vector<OptionDoc> options;   // the command's own, without the row scope
    bool rowScope = false;            // takes the row scope ("Bereich")
    bool progress = false;            // shows the progress line on a terminal
    std::string details;              // a German paragraph for help and manual; may be empty
};

// The entry of a command, nullptr for a command that has none.
const CommandDoc* commandDoc(std::string_view name);

// The options of the row scope, as every command with `rowScope` takes them.
const std::vector<OptionDoc>& rowScopeOptionDocs();

// The option that switches the progress line off.
const OptionDoc& quietOptionDoc();

// Every option a command takes: its own, the row scope when it has one, and --still when it
// shows progress. For a command without an entry: the options named in its usage line
// ("[Bereich]" stands for the row scope), a word in capitals after one taken as its value.
std::vector<OptionDoc> optionsOf(std::string_view command);

// The options named in a usage text: "--name" and "-o" with their value placeholder.
std::vector<OptionDoc> optionsInUsage(std::string_view usage);

} // namespace rhcli
