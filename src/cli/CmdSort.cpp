// rillenhof-cli sort DATEI.rhof --key SPALTE[:auf|ab] (bis zu 5) [-o AUS.rhof]: sorts the
// records by the keys, with the rules of the list's sort, and writes them in that order.
#include "cli/Command.h"
#include "cli/RecordTable.h"
#include "core/catalogue/ProjectWriter.h"
#include "core/document/RillenhofDoc.h"

#include <string>

namespace {

constexpr const char* kUsage = "Aufruf: rillenhof-cli sort DATEI.rhof --key SPALTE[:auf|ab] (bis zu 5) [-o AUS.rhof]";

int runSort(const rhcli::Args& args)
{
    std::string path;
    std::string out;
    COMPAREPARAMETER param;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--key" && hasValue) {
            int column = 0;
            int direction = 1;
            if (!rhcli::parseSortKey(args[++i], column, direction))
                return rhcli::fail("Ungültiger Sortierschlüssel \"" + args[i] + "\" (SPALTE[:auf|ab], Spalte 0 bis 28).");
            if (!param.addKey(column, direction))
                return rhcli::fail("Es sind höchstens 5 Sortierschlüssel möglich.");
        } else if (args[i] == "-o" && hasValue && out.empty()) {
            out = args[++i];
        } else if (path.empty() && !args[i].starts_with("-")) {
            path = args[i];
        } else {
            return rhcli::fail(kUsage);
        }
    }
    if (path.empty() || param.m_nKeyCount == 0)
        return rhcli::fail(kUsage);

    rh::CRillenhofDoc doc;
    if (!rhcli::openDocumentOrReport(doc, path))
        return 1;
    doc.sort(param);
    // Opened without criteria every record is displayed, so the sorted rows are the project.
    if (doc.displayedCount() != doc.recordCount())
        return rhcli::fail("Nicht alle Datensätze konnten gelesen werden; es wurde nichts geschrieben.");
    rh::NullProgress progress;
    const rh::SaveResult saved =
        rh::saveProjectFile(out.empty() ? path : out, doc.parameters(), doc.displayedRows(), {}, progress);
    return saved.ok ? 0 : rhcli::fail(saved.message);
}

const rhcli::Registration reg {"sort", "sort DATEI.rhof --key SPALTE[:auf|ab] ... [-o AUS.rhof]",
                               "Datensätze nach bis zu 5 Spalten sortieren und speichern", &runSort};

} // namespace
