// rillenhof-cli group DATEI.rhof [--titel W] ... [--anhaengen] [--zeigen] [Bereich] [-o AUS.rhof]:
// the group texts of the desktop program over the rows in scope. W is a text or
// "< entfernen >"; a field whose option is left out is kept. --zeigen prints every box's
// starting text and choice list instead.
#include "cli/RowsCommand.h"
#include "core/editing/GroupTexts.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kUsage = std::string("Aufruf: rillenhof-cli group DATEI.rhof [--titel W] [--interpret W] [--cointerpret W] "
                                       "[--album W] [--albumzusatz W] [--kommentar W] [--suchbegriff W] [--jahr W] "
                                       "[--track W] [--genre W] [--tempo W] [--bewertung W] [--projektdatei W] "
                                       "[--user1 W] [--user2 W] [--user3 W] [--anhaengen] [--zeigen] [Bereich] ") +
                           rhcli::SaveTarget::kUsage +
                           "\n  W: ein Text oder \"< entfernen >\". Suchkriterien des Bereichs hier mit --suche-titel usw.";

std::vector<std::string_view> fieldOptions()
{
    std::vector<std::string_view> options;
    for (const rh::GroupFieldInfo& info : rh::groupFields())
        options.push_back(info.cliOption);
    return options;
}

int showBoxes(std::span<CListData* const> rows)
{
    rh::GroupTexts texts;
    rh::NullProgress progress;
    texts.collect(rows, progress);
    std::string out = texts.caption() + "\nFeld\tStarttext\tAuswahl\n";
    for (const rh::GroupFieldInfo& info : rh::groupFields()) {
        const rh::GroupTextBox& box = texts.box(info.field);
        out += std::string(info.cliOption + 2) + "\t" + box.startText();
        for (const std::string& choice : box.choices())
            out += "\t" + choice;
        out += "\n";
    }
    std::fputs(out.c_str(), stdout);
    return 0;
}

int runGroup(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, fieldOptions(), {"--anhaengen", "--zeigen"}))
        return 1;
    rh::GroupEdit edit = rh::GroupEdit::keepingAll();
    edit.append = run.args().has("--anhaengen");
    for (const rh::GroupFieldInfo& info : rh::groupFields())
        if (const std::string* text = run.args().value(info.cliOption))
            edit.text(info.field) = *text;
    if (const auto error = rh::checkGroupEdit(edit))
        return rhcli::fail(rh::groupEditErrorText(*error));
    if (!run.open())
        return 1;
    if (run.args().has("--zeigen"))
        return showBoxes(run.rows());
    return run.saveAndReport(rh::applyGroupEdit(run.rows(), edit));
}

const rhcli::Registration reg {"group", "group DATEI.rhof [--titel W ...] [--anhaengen] [--zeigen] [Bereich] [-o AUS.rhof]",
                               "Gruppentexte: Felder aller Zeilen im Bereich auf einmal setzen", &runGroup};

} // namespace
