// rillenhof-cli arrange P.rhof --wurzel ORDNER [--struktur jahr-album|album|interpret|wurzel]
// [--verschieben [--papierkorb]] [--vertauschen] [--ordner-interpret W] [--ordner-album W]
// [--ordner-jahr W] [--probelauf] [-o AUS.rhof] [Bereich]: copies or moves the files of the rows
// into folders made from artist, year and album (as "Kopieren / Verschieben von Audiodateien"),
// prints the dialog's log and saves the project (moved files keep their rows, with the new path),
// also after failures and Ctrl-C. The folder choosers have names of their own: --interpret,
// --album … narrow the rows here as in every command.
#include "cli/FailureList.h"
#include "cli/InterruptProgress.h"
#include "cli/RowsCommand.h"
#include "core/base/StringTable.h"
#include "core/fileops/CopyExRun.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr const char* kUsage =
    "Aufruf: rillenhof-cli arrange P.rhof --wurzel ORDNER [--struktur jahr-album|album|interpret|wurzel] "
    "[--verschieben [--papierkorb]] [--vertauschen] [--ordner-interpret W] [--ordner-album W] [--ordner-jahr W] "
    "[--probelauf] [-o AUS.rhof [--ueberschreiben]] [Bereich]\n"
    "  W: Interpret, Album oder Jahr der Zielordner: ein Text oder \"< entfernen >\"; ohne Angabe \"< beibehalten >\"\n"
    "  Bereich: wie bei search (--interpret, --album … wählen Zeilen aus)";

// The text of a value box: the option's value, or "< beibehalten >" without it.
std::string boxText(const rhcli::CommandArgs& a, std::string_view option)
{
    const std::string* value = a.value(option);
    return value ? *value : std::string(rh::loadString(408));
}

int runArrange(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {"--wurzel", "--struktur", "--ordner-interpret", "--ordner-album", "--ordner-jahr"},
                   {"--verschieben", "--papierkorb", "--vertauschen", "--probelauf"}))
        return 1;
    const rhcli::CommandArgs& a = run.args();
    if (!a.value("--wurzel") || (a.has("--papierkorb") && !a.has("--verschieben")))
        return rhcli::fail(kUsage);
    const std::map<std::string, int, std::less<>> layouts {{"jahr-album", rh::LAYOUT_ARTIST_YEAR_ALBUM},
                                                           {"album", rh::LAYOUT_ARTIST_ALBUM},
                                                           {"interpret", rh::LAYOUT_ARTIST},
                                                           {"wurzel", rh::LAYOUT_ROOT}};
    rh::CopyExOptions options;
    if (const std::string* structure = a.value("--struktur")) {
        const auto layout = layouts.find(*structure);
        if (layout == layouts.end())
            return rhcli::fail("Unbekannte Struktur \"" + *structure + "\" (jahr-album, album, interpret, wurzel).");
        options.choice.layout = layout->second;
    }
    options.choice.root = *a.value("--wurzel");
    options.choice.artistBox = boxText(a, "--ordner-interpret");
    options.choice.albumBox = boxText(a, "--ordner-album");
    options.choice.yearBox = boxText(a, "--ordner-jahr");
    options.choice.swapNames = a.has("--vertauschen");
    options.deleteSource = a.has("--verschieben");
    options.toTrash = a.has("--papierkorb");
    options.trial = a.has("--probelauf");
    if (const auto refused = rh::checkCopyExRoot(options.choice.root))
        return rhcli::fail(*refused);
    if (!run.open())
        return 1;
    rhcli::InterruptProgress progress;
    const rh::CopyExSummary summary = rh::copyOrMoveFiles(run.rows(), run.doc().parameters(), options, progress,
                                                          &rhcli::ProgressLine::printOutputLine);
    return rhcli::finishFileCommand(431, summary.failed, summary.cancelled,
                                    [&] { return options.trial ? 0 : run.save(); });
}

const rhcli::Registration reg {"arrange",
                               "arrange P.rhof --wurzel ORDNER [--struktur S] [--verschieben [--papierkorb]] [--ordner-interpret W] "
                               "[--probelauf] [Bereich]",
                               "Audiodateien nach Interpret/Jahr/Album kopieren oder verschieben", &runArrange};

} // namespace
