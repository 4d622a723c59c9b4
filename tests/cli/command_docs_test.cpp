// A command without an entry in the description table (one added later) still gets its
// options into help, manual and completion, read from its usage line: which take a value,
// and which value is a project or a folder. --still must not swallow such a value either.
#include "cli/CliHelp.h"
#include "cli/CommandDocs.h"

#include <gtest/gtest.h>

namespace {

std::string described(const std::vector<rhcli::OptionDoc>& options)
{
    std::string out;
    for (const rhcli::OptionDoc& o : options) {
        out += o.name;
        if (!o.placeholder.empty())
            out += "=" + o.placeholder + (o.kind == rhcli::ValueKind::Project ? "(p)" : o.kind == rhcli::ValueKind::Folder ? "(o)" : "");
        out += " ";
    }
    return out;
}

TEST(CommandDocs, OptionsReadFromAUsageLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"duplicates DATEI.rhof [--json] [--schwelle N] [Bereich]", "--json --schwelle=N "},
        {"update P.rhof --ordner ORDNER [--probelauf] [-o AUS.rhof [--ueberschreiben]]",
         "--ordner=ORDNER(o) --probelauf -o=AUS.rhof(p) --ueberschreiben "},
        {"export DATEI.rhof (--csv F.csv | --xlsx F.xlsx) [--spalten 0,2,1,...]", "--csv=F.csv --xlsx=F.xlsx --spalten=0,2,1,... "},
        {"marks DATEI.rhof --setzen|--entfernen|--zaehlen", "--setzen --entfernen --zaehlen "},
        {"scan ORDNER... -o PROJEKT.rhof [--typen mp3,wav] [--nur-neue]", "-o=PROJEKT.rhof(p) --typen=mp3,wav --nur-neue "},
        {"arrange P.rhof [--struktur jahr-album|album] [--verschieben [--papierkorb]]",
         "--struktur=jahr-album|album --verschieben --papierkorb "},
        {"journal [--json] [--json]", "--json "},   // named once
        {"resolve DATEI.rhof PFAD --", ""},         // "--" alone is no option
    };
    for (const auto& [usage, options] : cases)
        EXPECT_EQ(described(rhcli::optionsInUsage(usage)), options) << usage;
}

TEST(CommandDocs, FlagsAreNotTakenFromValues)
{
    rhcli::Args args {"p.rhof", "--suchen", "--still", "--still", "--durch", "x"};
    EXPECT_TRUE(rhcli::takeFlag("replace", args, "--still"));
    EXPECT_EQ(args, (rhcli::Args {"p.rhof", "--suchen", "--still", "--durch", "x"}));
    args = {"--json", "p.rhof", "--json"};
    EXPECT_TRUE(rhcli::takeFlag("info", args, "--json"));
    EXPECT_EQ(args, rhcli::Args {"p.rhof"});
    args = {"p.rhof"};
    EXPECT_FALSE(rhcli::takeFlag("info", args, "--json"));
}

} // namespace
