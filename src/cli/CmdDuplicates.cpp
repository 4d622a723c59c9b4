// rillenhof-cli duplicates DATEI.rhof [--klang] [--markieren] [--json] [Bereich] [-o AUS.rhof]: the rows in
// scope whose files hold the same audio (or, with --klang, sound the same), one block per group, the best
// file first; --markieren stores every row but the best of each group as marked and saves.
#include "cli/FailureList.h"
#include "cli/InterruptProgress.h"
#include "cli/RowsCommand.h"
#include "core/audio/ReaderPool.h"
#include "core/base/JsonText.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/SettingsFile.h"
#include "core/duplicates/DuplicateRowFields.h"
#include "core/duplicates/DuplicateSearch.h"

#include <cstdio>
#include <string>

namespace {

// "Die folgenden Dateien konnten nicht eingelesen werden"
constexpr int kTitleUnreadable = 329;

// Fixed text followed by the usage of the row scope and of the save target.
const std::string kUsage = std::string("Aufruf: rillenhof-cli duplicates DATEI.rhof [--klang] [--markieren] [--json] ")
                         + rhcli::RowScopeOptions::kUsage + " " + rhcli::SaveTarget::kUsage;

// Appends "name": value, with the value escaped by appendJsonString, then ", " unless last is set.
void appendField(std::string& out, const char* name, const std::string& value, bool last = false)
{
    out += std::string("\"") + name + "\": ";
    rh::appendJsonString(out, value);
    out += last ? "" : ", ";
}

// One block per group, numbered from 1, with tab-separated fields per row; the first row, the
// best, is marked "  * ".
std::string groupsText(const std::vector<std::vector<rh::DuplicateRowFields>>& groups, bool sound)
{
    std::string out;
    for (size_t g = 0; g < groups.size(); ++g) {
        out += "Gruppe " + std::to_string(g + 1) + " (" + std::to_string(groups[g].size()) + " Dateien, "
             + (sound ? "gleich klingend" : "gleiche Audiodaten") + "):\n";
        for (size_t i = 0; i < groups[g].size(); ++i) {
            const rh::DuplicateRowFields& f = groups[g][i];
            out += (i == 0 ? "  * " : "    ") + f.path + "\t" + f.type + "\t" + f.bitRate + "\t" + f.length + "\t"
                 + f.size + "\t" + f.listDate + "\n";
        }
        out += "\n";
    }
    return out;
}

// {"art": …, "gruppen": [[{…}, …], …]}, with "bester" true only for the first row of each group.
std::string groupsJson(const std::vector<std::vector<rh::DuplicateRowFields>>& groups, bool sound)
{
    std::string out = std::string("{\"art\": \"") + (sound ? "klang" : "audiodaten") + "\", \"gruppen\": [";
    for (size_t g = 0; g < groups.size(); ++g) {
        out += g ? ", [" : "[";
        for (size_t i = 0; i < groups[g].size(); ++i) {
            const rh::DuplicateRowFields& f = groups[g][i];
            out += i ? ", {" : "{";
            appendField(out, "pfad", f.path);
            appendField(out, "typ", f.type);
            appendField(out, "bitrate", f.bitRate);
            appendField(out, "laenge", f.length);
            appendField(out, "groesse", f.size);
            appendField(out, "listendatum", f.listDate);
            out += std::string("\"bester\": ") + (i == 0 ? "true" : "false") + "}";
        }
        out += "]";
    }
    return out + "]}\n";
}

int runDuplicates(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {}, {"--klang", "--markieren", "--json"}) || !run.open())
        return 1;
    const rhcli::CommandArgs& a = run.args();
    const bool sound = a.has("--klang");
    const rh::DuplicateOptions options =
        rh::duplicateOptionsFrom(rh::settings(), sound ? rh::DuplicateKind::SameSound : rh::DuplicateKind::SameAudio);
    const auto& params = run.doc().parameters();
    // Resolves the stored file name through the project's parameters; the same path is used for
    // the search and for the listing.
    const auto pathOf = [&](const CListData& r) { return ::resolveAudioPath(params, r.dateiname()); };

    rhcli::InterruptProgress progress;
    const rh::DuplicateSearchInput input {run.rows(), pathOf};
    const rh::DuplicateResult result = rh::findDuplicates(input, options, rh::sharedReaderPool(), progress);
    std::vector<rh::FailedFile> failed;
    for (const rh::DuplicateFailure& f : result.failed)
        failed.push_back({f.path, f.reason});
    // When cancelled, no groups are printed and nothing is saved.
    if (result.cancelled)
        return rhcli::finishFileCommand(kTitleUnreadable, failed, true);

    std::vector<std::vector<rh::DuplicateRowFields>> shown;
    for (const auto& g : result.groups) {
        // One entry per result group, in the same order, so the numbering matches result.groups.
        auto& rows = shown.emplace_back();
        for (const CListData* r : g)
            rows.push_back(rh::duplicateRowFields(*r, pathOf(*r)));
    }
    const std::string text = a.has("--json") ? groupsJson(shown, sound) : groupsText(shown, sound);
    std::fwrite(text.data(), 1, text.size(), stdout);
    // The count line appears only in text mode, so the JSON output stays one document.
    if (!a.has("--json"))
        std::printf("%zu Gruppe(n) doppelter Titel.\n", result.groups.size());
    std::fflush(stdout);

    // Stays empty without --markieren, so nothing is saved.
    std::function<int()> save;
    if (a.has("--markieren")) {
        // The stored marks name exactly the rows to remove: every row but the best of each group.
        save = [&] {
            // Clears the marks of every record in the document, not just those in scope, so older
            // marks do not add to the rows to remove.
            for (int i = 0; i < run.doc().recordCount(); ++i)
                run.doc().recordAt(i)->setMarked(false);
            rh::markAllButBest(result.groups);
            return run.save();
        };
    }
    return rhcli::finishFileCommand(kTitleUnreadable, failed, false, save);
}

const rhcli::Registration reg {"duplicates", "duplicates DATEI.rhof [--klang] [--markieren] [--json] [Bereich] [-o AUS.rhof [--ueberschreiben]]",
                               "Doppelte Titel suchen: gleiche Audiodaten oder (--klang) gleich klingend, der beste zuerst",
                               &runDuplicates};

} // namespace
