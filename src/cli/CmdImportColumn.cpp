// rillenhof-cli import-column DATEI.rhof --datei L.txt --spalte titel|album|interpret|genre [--ja]
// [Bereich] [-o AUS.rhof]: "Tag-Datei einlesen". Line i of the text file goes into row i of
// the scope. When the counts differ the question of the program is printed and nothing
// changes, unless --ja answers it.
#include "cli/RowsCommand.h"
#include "core/editing/TagLineImport.h"

#include <cstdio>
#include <string>

namespace {

const std::string kUsage = std::string("Aufruf: rillenhof-cli import-column DATEI.rhof --datei L.txt "
                                       "--spalte titel|album|interpret|genre [--ja] [Bereich] ") +
                           rhcli::SaveTarget::kUsage;

// A question of the program as one line per line on a terminal.
std::string withoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

int runImportColumn(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {"--datei", "--spalte"}, {"--ja"}))
        return 1;
    const std::string* file = run.args().value("--datei");
    const std::string* name = run.args().value("--spalte");
    if (!file || !name)
        return rhcli::fail(kUsage);
    const rh::ImportColumnInfo* column = rh::importColumnNamed(*name);
    if (!column)
        return rhcli::fail("Unbekannte Spalte \"" + *name + "\" (erlaubt: titel, album, interpret, genre).");
    const rh::TagLinesResult read = rh::readTagLines(*file);
    if (!read.ok)
        return rhcli::fail(*file + ": " + read.message);
    if (!run.open())
        return 1;
    if (const auto question = rh::importQuestion(run.rows().size(), read.lines.size()); question && !run.args().has("--ja"))
        return rhcli::fail(withoutCarriageReturns(*question) + "\n(Mit --ja wird so eingelesen; es wurde nichts geändert.)");
    return run.saveAndReport(rh::importLines(run.rows(), read.lines, column->field));
}

const rhcli::Registration reg {"import-column",
                               "import-column DATEI.rhof --datei L.txt --spalte titel|album|interpret|genre [--ja] [Bereich]",
                               "Tag-Datei einlesen: je eine Zeile der Textdatei in eine Zeile der Liste", &runImportColumn};

} // namespace
