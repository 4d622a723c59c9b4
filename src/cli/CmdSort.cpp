// rillenhof-cli sort DATEI.rhof --key SPALTE[:auf|ab] (bis zu 5) [-o AUS.rhof [--ueberschreiben]]: sorts the
// records by the keys, with the rules of the list's sort, and writes them in that order.
#include "cli/Command.h"
#include "cli/RecordTable.h"
#include "cli/SaveTarget.h"
#include "core/document/RillenhofDoc.h"
#include "core/ordering/RecordSort.h"

#include <string>
#include <vector>

namespace {

const std::string kUsage =
    std::string("Aufruf: rillenhof-cli sort DATEI.rhof --key SPALTE[:auf|ab] (bis zu 5) ") + rhcli::SaveTarget::kUsage;

int runSort(const rhcli::Args& given)
{
    rhcli::Args args = given;
    rhcli::SaveTarget target;
    if (!target.take(args))
        return 1;
    std::string path;
    COMPAREPARAMETER param;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--key" && i + 1 < args.size()) {
            int column = 0;
            int direction = 1;
            if (!rhcli::parseSortKey(args[++i], column, direction))
                return rhcli::fail("Ungültiger Sortierschlüssel \"" + args[i] + "\" (SPALTE[:auf|ab], Spalte 0 bis 28).");
            if (!param.addKey(column, direction))
                return rhcli::fail("Es sind höchstens 5 Sortierschlüssel möglich.");
        } else if (path.empty() && !args[i].starts_with("-")) {
            path = args[i];
        } else {
            return rhcli::fail(kUsage);
        }
    }
    if (path.empty() || param.m_nKeyCount == 0)
        return rhcli::fail(kUsage);
    if (!target.mayWrite(path))
        return 1;

    rh::CRillenhofDoc doc;
    if (!rhcli::openDocumentOrReport(doc, path))
        return 1;
    target.remember(doc);
    // The records themselves, not the document's rows: a sort of the rows follows the selection
    // through the mark bit and would lose the marks stored in the file.
    std::vector<CListData*> records;
    for (int i = 0; i < doc.recordCount(); ++i)
        records.push_back(doc.recordAt(i));
    rh::sortRecords(records, param);
    return target.saveInOrder(doc, path, records);
}

const rhcli::Registration reg {"sort", "sort DATEI.rhof --key SPALTE[:auf|ab] ... [-o AUS.rhof]",
                               "Datensätze nach bis zu 5 Spalten sortieren und speichern", &runSort};

} // namespace
