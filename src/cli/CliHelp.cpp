/*
 * Builds the German help texts of the command-line tool from the shared command table and its
 * option documentation, and takes plain flags out of an argument list. sortedCommands and
 * findCommand read commands(); overviewHelp lists the sorted commands followed by the exit codes
 * of exitCodeDocs. commandHelp splits a command's options into its own ones and those it shares
 * with the row-scope options, and lays both out with appendColumns. takeFlag reads the same option
 * documentation, so that it can step over option values.
 */
#include "cli/CliHelp.h"

#include <algorithm>

namespace rhcli {
namespace {

// Code points, for the alignment of the columns.
size_t width(std::string_view utf8)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each code point
    // counts once: "--größe" is 9 bytes but 7 wide.
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void appendColumns(std::string& out, const std::string& left, std::string_view right)
{
    out += "  " + left;
    const size_t used = width(left);
    // Pads the left column to 28 code points so the help text starts at column 30: a 10-wide
    // synopsis gets 18 spaces. At 28 or wider, the help moves to the next line, indented 30
    // spaces.
    out += used < 28 ? std::string(28 - used, ' ') : "\n" + std::string(30, ' ');
    out.append(right).append("\n");
}

} // namespace

std::vector<Command> sortedCommands()
{
    std::vector<Command> list = commands();
    // Compares the name texts rather than the pointers, by byte order.
    std::sort(list.begin(), list.end(), [](const Command& a, const Command& b) { return std::string_view(a.name) < b.name; });
    return list;
}

const Command* findCommand(std::string_view name)
{
    const auto& list = commands();
    const auto it = std::find_if(list.begin(), list.end(), [&](const Command& c) { return name == c.name; });
    // Returns the first command with that name, or nullptr when none has it.
    return it == list.end() ? nullptr : &*it;
}

const std::vector<ExitCodeDoc>& exitCodeDocs()
{
    static const std::vector<ExitCodeDoc> codes {
        {0, "fertig", "fertig"},
        {1, "abgelehnt", "abgelehnt, bevor sich etwas änderte: falsche Argumente, eine fehlende oder unlesbare Datei, eine "
            "vorhandene Ausgabe ohne --ueberschreiben, eine Frage ohne die Option, die sie beantwortet"},
        {2, "kein oder unbekannter Befehl", "kein Befehl oder ein unbekannter Befehl"},
        {3, "einige Dateien schlugen fehl", "fertig, aber einige Dateien schlugen fehl (auf stderr unter ihrer Überschrift aufgeführt), oder das "
            "Projekt wurde unter neuem Namen gespeichert, weil es sich inzwischen geändert hatte"},
        {130, "angehalten (Strg+C)", "mit Strg+C, SIGTERM oder beim Schließen des Terminals (SIGHUP) angehalten; die laufende Datei wurde "
              "fertig bearbeitet, das Projekt gespeichert"},
    };
    return codes;
}

std::string optionSynopsis(const OptionDoc& option)
{
    return option.placeholder.empty() ? option.name : option.name + " " + option.placeholder;
}

std::string overviewHelp()
{
    std::string out = "Aufruf: rillenhof-cli <Befehl> [Argumente]\n\nBefehle:\n";
    char line[1024];
    for (const Command& c : sortedCommands()) {
        // %-40s pads by bytes, not code points, and a usage longer than 40 pushes its summary to
        // the right. Any line over 1023 bytes is cut off by snprintf.
        std::snprintf(line, sizeof line, "  %-40s %s\n", c.usage, c.summary);
        out += line;
    }
    std::snprintf(line, sizeof line, "  %-40s %s\n", "help BEFEHL", "Optionen und Bereich eines Befehls");
    out += line;
    std::snprintf(line, sizeof line, "  %-40s %s\n", "--help", "diese Hilfe");
    out += line;
    std::snprintf(line, sizeof line, "  %-40s %s\n", "--version", "Programmversion");
    out += line;
    out += "\nBereich: die Zeilen eines Projekts, auf die ein Befehl wirkt (siehe help search).\n"
           "Rückgabewerte:";
    for (const ExitCodeDoc& e : exitCodeDocs())
        out += " " + std::to_string(e.code) + " " + e.brief + (e.code == exitCodeDocs().back().code ? ".\n" : ",");
    return out;
}

std::string commandHelp(const Command& command)
{
    std::string out = "Aufruf: rillenhof-cli " + std::string(command.usage) + "\n" + command.summary + "\n";
    const CommandDoc* doc = commandDoc(command.name);
    if (doc && !doc->details.empty())
        out += doc->details + "\n";
    const std::vector<OptionDoc> options = optionsOf(command.name);
    const auto& scope = rowScopeOptionDocs();
    const auto inScope = [&](const OptionDoc& o) {
        // An option is a scope option only if both its name and its help text match a row-scope
        // entry; the same name with other help is listed among the command's own options.
        return std::any_of(scope.begin(), scope.end(), [&](const OptionDoc& s) { return s.name == o.name && s.help == o.help; });
    };
    bool anyOwn = false;
    for (const OptionDoc& o : options) {
        if (inScope(o))
            continue;
        // The "Optionen:" heading comes before the first own option, and not at all when there is
        // none.
        if (!anyOwn)
            out += "\nOptionen:\n";
        anyOwn = true;
        appendColumns(out, optionSynopsis(o), o.help);
    }
    // The scope options follow in their own section, in the command's order.
    if (std::any_of(options.begin(), options.end(), inScope)) {
        out += "\nBereich (ohne Angabe alle Zeilen in gespeicherter Reihenfolge; jede Suchoption auch als --suche-NAME):\n";
        for (const OptionDoc& o : options)
            if (inScope(o))
                appendColumns(out, optionSynopsis(o), o.help);
    }
    return out;
}

bool takeFlag(std::string_view command, Args& args, std::string_view flag)
{
    const std::vector<OptionDoc> options = optionsOf(command);
    bool found = false;
    // i is not advanced after an erase, because the next argument has moved into slot i; every
    // occurrence of the flag is removed.
    for (size_t i = 0; i < args.size();) {
        if (args[i] == flag) {
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            found = true;
            continue;
        }
        const auto it = std::find_if(options.begin(), options.end(), [&](const OptionDoc& o) { return o.name == args[i]; });
        // An option that takes a value skips its value as well. With "--suche --still" the second
        // word stays, as the value of --suche.
        i += it != options.end() && it->kind != ValueKind::None ? 2 : 1;
    }
    return found;
}

} // namespace rhcli
