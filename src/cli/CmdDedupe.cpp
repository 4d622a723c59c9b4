// rillenhof-cli dedupe DATEI.rhof [-o AUS.rhof [--ueberschreiben]]: removes rows of the same file (the rule of
// "Doppelte Zeilen entfernen": of several the last one stays) and writes the project.
#include "cli/Command.h"
#include "cli/RecordTable.h"
#include "cli/SaveTarget.h"
#include "core/base/Format.h"
#include "core/document/RillenhofDoc.h"

#include <cstdio>
#include <string>

namespace {

const std::string kUsage = std::string("Aufruf: rillenhof-cli dedupe DATEI.rhof ") + rhcli::SaveTarget::kUsage;

int runDedupe(const rhcli::Args& given)
{
    rhcli::Args args = given;
    rhcli::SaveTarget target;
    if (!target.take(args))
        return 1;
    if (args.size() != 1 || args[0].starts_with("-"))
        return rhcli::fail(kUsage);
    const std::string& path = args[0];
    if (!target.mayWrite(path))
        return 1;

    rh::CRillenhofDoc doc;
    if (!rhcli::openDocumentOrReport(doc, path))
        return 1;
    target.remember(doc);
    const int before = doc.recordCount();
    doc.removeDuplicates();
    const int saved = target.save(doc, path);
    if (saved != 0 && saved != rhcli::kExitSavedBeside)
        return saved;
    std::fputs(rh::format("%d doppelte Zeile(n) entfernt, %d bleiben.\n", before - doc.recordCount(), doc.recordCount()).c_str(),
               stdout);
    return saved;
}

const rhcli::Registration reg {"dedupe", "dedupe DATEI.rhof [-o AUS.rhof]",
                               "Doppelte Zeilen (gleiche Datei) entfernen und speichern", &runDedupe};

} // namespace
