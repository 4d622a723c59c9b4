// rillenhof-cli group DATEI.rhof [--setze-titel W] ... [--anhaengen] [--zeigen] [Bereich] [-o AUS.rhof]:
// the group texts of the desktop program over the rows in scope. W is a text or
// "< entfernen >"; a field whose option is left out is kept. --zeigen prints every box's
// starting text and choice list instead. The field options say "setze": --titel, --interpret …
// choose rows here as in every command.
#include "cli/RowsCommand.h"
#include "core/editing/GroupTexts.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kUsage =
    std::string("Aufruf: rillenhof-cli group DATEI.rhof [--setze-titel W] [--setze-interpret W] [--setze-cointerpret W] "
                "[--setze-album W] [--setze-albumzusatz W] [--setze-kommentar W] [--setze-suchbegriff W] "
                "[--setze-jahr W] [--setze-track W] [--setze-genre W] [--setze-tempo W] [--setze-bewertung W] "
                "[--setze-projektdatei W] [--setze-user1 W] [--setze-user2 W] [--setze-user3 W] [--anhaengen] [--zeigen] "
                "[Bereich] ") +
    rhcli::SaveTarget::kUsage + "\n  W: ein Text oder \"< entfernen >\"\n  Bereich: wie bei search (--titel, --interpret … wählen Zeilen aus)";

// The name of a field (as --zeigen prints it) and its option.
std::string fieldName(const rh::GroupFieldInfo& info)
{
    return info.cliOption + 2;
}

const std::vector<std::string>& fieldOptionNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const rh::GroupFieldInfo& info : rh::groupFields())
            all.push_back("--setze-" + fieldName(info));
        return all;
    }();
    return names;
}

std::vector<std::string_view> fieldOptions()
{
    return {fieldOptionNames().begin(), fieldOptionNames().end()};
}

int showBoxes(std::span<CListData* const> rows)
{
    rh::GroupTexts texts;
    rh::NullProgress progress;
    texts.collect(rows, progress);
    std::string out = texts.caption() + "\nFeld\tStarttext\tAuswahl\n";
    for (const rh::GroupFieldInfo& info : rh::groupFields()) {
        const rh::GroupTextBox& box = texts.box(info.field);
        out += fieldName(info) + "\t" + box.startText();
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
    for (size_t i = 0; i < rh::groupFields().size(); ++i)
        if (const std::string* text = run.args().value(fieldOptionNames()[i]))
            edit.text(rh::groupFields()[i].field) = *text;
    if (const auto error = rh::checkGroupEdit(edit))
        return rhcli::fail(rh::groupEditErrorText(*error));
    if (!run.open())
        return 1;
    if (run.args().has("--zeigen"))
        return showBoxes(run.rows());
    return run.saveAndReport(rh::applyGroupEdit(run.rows(), edit));
}

const rhcli::Registration reg {"group", "group DATEI.rhof [--setze-titel W ...] [--anhaengen] [--zeigen] [Bereich] [-o AUS.rhof]",
                               "Gruppentexte: Felder aller Zeilen im Bereich auf einmal setzen", &runGroup};

} // namespace
