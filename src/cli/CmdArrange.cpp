// rillenhof-cli arrange P.rhof --wurzel ORDNER [--struktur jahr-album|album|interpret|wurzel]
// [--verschieben [--papierkorb]] [--vertauschen] [--interpret W] [--album W] [--jahr W]
// [--probelauf] [-o AUS.rhof] [Bereich]: copies or moves the files of the rows into folders made
// from artist, year and album (as "Kopieren / Verschieben von Audiodateien"), prints the dialog's
// log and saves the project (moved files keep their rows, with the new path), also after
// failures and Ctrl-C.
#include "cli/Command.h"
#include "cli/CommandArgs.h"
#include "cli/FailureList.h"
#include "cli/InterruptProgress.h"
#include "cli/SaveTarget.h"
#include "cli/ScopedRows.h"
#include "core/base/StringTable.h"
#include "core/document/RillenhofDoc.h"
#include "core/fileops/CopyExRun.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr const char* kUsage =
    "Aufruf: rillenhof-cli arrange P.rhof --wurzel ORDNER [--struktur jahr-album|album|interpret|wurzel] "
    "[--verschieben [--papierkorb]] [--vertauschen] [--interpret W] [--album W] [--jahr W] [--probelauf] "
    "[-o AUS.rhof] [Bereich]\n  W: ein Text oder \"< entfernen >\"; ohne Angabe \"< beibehalten >\"";

// The text of a value box: the option's value, or "< beibehalten >" without it.
std::string boxText(const rhcli::CommandArgs& a, std::string_view option)
{
    const std::string* value = a.value(option);
    return value ? *value : std::string(rh::loadString(408));
}

int runArrange(const rhcli::Args& given)
{
    rhcli::Args args = given;
    rhcli::RowScopeOptions scope;
    rhcli::SaveTarget target;
    rhcli::CommandArgs a;
    const std::initializer_list<std::string_view> valueOptions {"--wurzel", "--struktur", "--interpret", "--album", "--jahr"};
    if (!scope.take(args, valueOptions) || !target.take(args))
        return 1;
    if (!a.parse(args, valueOptions, {"--verschieben", "--papierkorb", "--vertauschen", "--probelauf"}) || !a.value("--wurzel")
        || (a.has("--papierkorb") && !a.has("--verschieben")))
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
    options.choice.artistBox = boxText(a, "--interpret");
    options.choice.albumBox = boxText(a, "--album");
    options.choice.yearBox = boxText(a, "--jahr");
    options.choice.swapNames = a.has("--vertauschen");
    options.deleteSource = a.has("--verschieben");
    options.toTrash = a.has("--papierkorb");
    options.trial = a.has("--probelauf");
    if (const auto refused = rh::checkCopyExRoot(options.choice.root))
        return rhcli::fail(*refused);

    rh::CRillenhofDoc doc;
    const auto rows = rhcli::openScopedRows(doc, a.path, scope);
    if (!rows)
        return 1;
    rhcli::InterruptProgress progress;
    const rh::CopyExSummary summary = rh::copyOrMoveFiles(*rows, doc.parameters(), options, progress,
                                                          [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    return rhcli::finishFileCommand(431, summary.failed, summary.cancelled,
                                    [&] { return options.trial ? 0 : target.save(doc, a.path); });
}

const rhcli::Registration reg {"arrange",
                               "arrange P.rhof --wurzel ORDNER [--struktur S] [--verschieben [--papierkorb]] [--probelauf] [Bereich]",
                               "Audiodateien nach Interpret/Jahr/Album kopieren oder verschieben", &runArrange};

} // namespace
