// The help of each command, the manual page and the bash completion come from one table: each
// option a command's own usage text names is in its help, everything the help names is in the
// manual and offered by the completion, and the manual renders without complaint.
#include "cli/CliProjectFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

namespace {

using rhtest::runCli;

// Option names ("--felder", "-o") in a text.
std::set<std::string> optionNames(const std::string& text)
{
    std::set<std::string> names;
    // An option is matched only when it starts the text or follows whitespace, "[", "(" or "|",
    // and when it is followed by whitespace, "]", "|", ")" or the end. So "[--felder LISTE]"
    // yields "--felder", while "a--b" and "-x" yield nothing; "-o" is the only short option
    // collected.
    static const std::regex option(R"((?:^|[\s\[(|])(--[a-z0-9][a-z0-9-]*|-o)(?=[\s\]|)]|$))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// The command names of the overview (--help).
std::vector<std::string> commandNames()
{
    // The overview is the source of the command list that both tests compare the completion and
    // the manual against, so it has to succeed.
    const rhtest::ProcessResult help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    std::vector<std::string> names;
    std::istringstream lines(help.out);
    std::string line;
    while (std::getline(lines, line)) {
        // Command lines are indented by two spaces; option lines ("  -...") and the entry for
        // "help" itself are skipped. The name is the text up to the next space, e.g. "  scan
        // Ordner…" gives "scan"; with no further space find returns npos and substr takes the rest
        // of the line.
        if (line.starts_with("  ") && !line.starts_with("  -") && !line.starts_with("  help "))
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return names;
}

// Runs the completion function for a command line whose last word is being completed.
constexpr const char* kComplete = R"SH(
source "$1"; shift
COMP_WORDS=("$@"); COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 )); COMPREPLY=()
_rillenhof_cli
printf '%s\n' "${COMPREPLY[@]}"
)SH";

class ShellDocs : public ::testing::Test {
protected:
    // Runs the generated bash completion in a fresh bash process and returns the distinct words it
    // put into COMPREPLY.
    std::set<std::string> complete(std::vector<std::string> words)
    {
        // The prepended arguments make bash run kComplete with $0 = "bash" and $1 = the completion
        // script. After the script's shift, COMP_WORDS becomes "rillenhof-cli" followed by the
        // given words. For example, complete({""}) sets COMP_WORDS=("rillenhof-cli" "") and
        // COMP_CWORD=1, which asks for the command names.
        words.insert(words.begin(), {"-c", kComplete, "bash", m_script, "rillenhof-cli"});
        const rhtest::ProcessResult r = rhtest::runProcess("/bin/bash", words);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::set<std::string> offered;
        std::istringstream lines(r.out);
        // Empty lines are dropped because printf with an empty COMPREPLY still prints one newline;
        // without this filter "nothing offered" would read as a set holding "".
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                offered.insert(line);
        return offered;
    }

    // The declaration order matters: m_dir must be constructed before m_script, whose initializer
    // writes the script into it.
    rhtest::TempDir m_dir;
    std::string m_script = m_dir.write("rillenhof-cli.bash", runCli({"completion", "bash"}).out);
};

TEST_F(ShellDocs, EveryCommandAndOptionIsInHelpManualAndCompletion)
{
    const std::vector<std::string> names = commandNames();
    // A short or empty overview would make the loop below pass vacuously, so at least 21 command
    // names are required.
    ASSERT_GT(names.size(), 20u);
    const std::string manual = runCli({"manpage", "rillenhof-cli"}).out;
    // Completing an empty first word offers the command names.
    const std::set<std::string> offeredCommands = complete({""});
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(offeredCommands.contains(name));
        // The manual gives each command a ".SS" heading in roff, where "-" is written "\-". For
        // example, "write-tags" has to appear as ".SS write\-tags" on a line of its own.
        EXPECT_NE(manual.find(".SS " + std::regex_replace(name, std::regex("-"), "\\-") + "\n"), std::string::npos);

        const rhtest::ProcessResult help = runCli({"help", name});
        ASSERT_EQ(help.exitCode, 0);
        // "help NAME" and "NAME --help" must print byte for byte the same text.
        EXPECT_EQ(runCli({name, "--help"}).out, help.out);
        const std::set<std::string> helped = optionNames(help.out);
        // The usage the command prints itself when it is called without arguments.
        const rhtest::ProcessResult bare = runCli({name});
        // Every option named in the usage printed on stderr by a bare call must also appear in the
        // help. The exit code of the bare call is not checked.
        for (const std::string& option : optionNames(bare.err))
            EXPECT_TRUE(helped.contains(option)) << option << " fehlt in der Hilfe";
        // Completing a lone "-" after the command must offer every option the help names.
        const std::set<std::string> offered = complete({name, "-"});
        for (const std::string& option : helped) {
            EXPECT_TRUE(offered.contains(option)) << option << " wird nicht angeboten";
            // Each option also has to appear somewhere in the manual with its dashes escaped, e.g.
            // "--felder" as "\-\-felder".
            EXPECT_NE(manual.find(std::regex_replace(option, std::regex("-"), "\\-")), std::string::npos) << option;
        }
    }
}

TEST_F(ShellDocs, CompletionOffersWhatAPlaceExpects)
{
    // The folder and the project have spaces in their names, so each completion must come back as
    // a single word, not be split at the space.
    std::filesystem::create_directory(m_dir.file("Ordner eins"));
    m_dir.write("a b.rhof", "");
    m_dir.write("lied.mp3", "");
    const std::string base = m_dir.str() + "/";
    struct Case {
        std::vector<std::string> words;
        std::set<std::string> offered;
    };
    // Each case pairs the words after "rillenhof-cli" (the last one is the word being completed)
    // with the exact set that must be offered. The empty set for a free-text value means nothing
    // is offered at all.
    const Case cases[] = {
        {{"wr"}, {"write-lyrics", "write-tags"}},
        {{"write-t"}, {"write-tags"}},
        {{"scan", base}, {base + "Ordner eins"}},                       // folders only
        {{"list", base}, {base + "a b.rhof", base + "Ordner eins"}},    // projects, and folders to reach them
        {{"probe", base + "l"}, {base + "lied.mp3"}},
        {{"scan", "x", "-o", base}, {base + "a b.rhof", base + "Ordner eins"}},
        {{"list", "p.rhof", "--columns", "1,2"},
         {"1,2:interpret", "1,20:verzeichnis", "1,21:datum_datei", "1,22:datum_liste", "1,23:projektdatei",
          "1,24:user1", "1,25:user2", "1,26:user3", "1,27:albumzusatz", "1,28:cointerpret"}},
        {{"list", "p.rhof", "--columns", "1,28"}, {"1,28"}},          // one match: the number alone
        {{"write-tags", "p.rhof", "--felder", "titel,int"}, {"titel,interpret"}},
        {{"arrange", "p.rhof", "--struktur", "a"}, {"album"}},
        {{"search", "p.rhof", "--titel", ""}, {}},                     // free text: nothing
        {{"help", "wri"}, {"write-lyrics", "write-tags"}},
    };
    // The last word is streamed on failure so the failing case can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(complete(c.words), c.offered) << c.words.back();
}

TEST_F(ShellDocs, ManualPagesRenderInGerman)
{
    // page is a copy, so page + ".1" below builds a new string.
    for (const std::string page : {"rillenhof-cli", "rillenhof"}) {
        SCOPED_TRACE(page);
        const rhtest::ProcessResult r = runCli({"manpage", page});
        ASSERT_EQ(r.exitCode, 0);
        for (const char* section : {"BEZEICHNUNG", "ÜBERSICHT", "BESCHREIBUNG", "OPTIONEN", "EXIT-STATUS", "DATEIEN",
                                    "BEISPIELE", "SIEHE AUCH"})
            EXPECT_NE(r.out.find(std::string(".SH ") + section + "\n"), std::string::npos) << section;
        for (const char* file : {"$XDG_STATE_HOME/rillenhof/", "$XDG_CACHE_HOME/rillenhof/", "Rillenhof.ini"})
            EXPECT_NE(r.out.find(file), std::string::npos) << file;
        // The section and file checks run for both pages even without groff; only the rendering
        // step is skipped.
        if (!std::filesystem::exists("/usr/bin/groff"))
            continue;
        const std::string file = m_dir.write(page + ".1", r.out);
        // -k preprocesses the input encoding and -ww enables all warnings. -z discards the output,
        // so only the exit status and any warnings on stderr are judged.
        const rhtest::ProcessResult rendered = rhtest::runProcess("/usr/bin/groff", {"-k", "-man", "-Tutf8", "-ww", "-z", file});
        EXPECT_EQ(rendered.exitCode, 0);
        EXPECT_EQ(rendered.err, "");
    }
    const std::string manual = runCli({"manpage", "rillenhof-cli"}).out;
    // These exit codes are expected as ".B" lines of the rillenhof-cli manual only.
    for (const char* code : {".B 0\n", ".B 1\n", ".B 2\n", ".B 3\n", ".B 130\n"})
        EXPECT_NE(manual.find(code), std::string::npos) << code;
    EXPECT_NE(manual.find(".SH BEREICH\n"), std::string::npos);
}

// --still and --help are taken out only where they stand as options: as the value of an
// option they are text like any other.
TEST_F(ShellDocs, GlobalFlagsAreNotTakenFromAValue)
{
    std::vector<CListData> records;
    records.emplace_back("/musik/a.mp3").setTitel("vor --still nach");
    const std::string project = m_dir.file("p.rhof");
    rhtest::writeProjectFile(project, records);
    // "--still" and "--help" right after --suchen and --durch are those options' values. Only the
    // final "--still" stands where an option belongs, so the call must replace text and not print
    // help.
    const rhtest::ProcessResult r =
        runCli({"replace", project, "--suchen", "--still", "--durch", "--help", "--felder", "titel", "--still"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The title "vor --still nach" with "--still" replaced by "--help" is what column "1" of the
    // one row must list afterwards.
    EXPECT_EQ(rhtest::listedColumn(project, "1"), std::vector<std::string> {"vor --help nach"});
}

} // namespace
