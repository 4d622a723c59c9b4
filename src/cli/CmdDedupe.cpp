// rillenhof-cli dedupe DATEI.rhof [-o AUS.rhof]: removes rows of the same file (the rule of
// "Doppelte Zeilen entfernen": of several the last one stays) and writes the project.
#include "cli/Command.h"
#include "cli/RecordTable.h"
#include "core/base/Format.h"
#include "core/document/RillenhofDoc.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kUsage = "Aufruf: rillenhof-cli dedupe DATEI.rhof [-o AUS.rhof]";

int runDedupe(const rhcli::Args& args)
{
    std::string path;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size() && out.empty())
            out = args[++i];
        else if (path.empty() && !args[i].starts_with("-"))
            path = args[i];
        else
            return rhcli::fail(kUsage);
    }
    if (path.empty())
        return rhcli::fail(kUsage);

    rh::CRillenhofDoc doc;
    if (!rhcli::openDocumentOrReport(doc, path))
        return 1;
    const int before = doc.recordCount();
    doc.removeDuplicates();
    const rh::FileResult saved = doc.saveFile(out.empty() ? path : out);
    if (!saved.isOk())
        return rhcli::fail(saved.message);
    std::fputs(rh::format("%d doppelte Zeile(n) entfernt, %d bleiben.\n", before - doc.recordCount(), doc.recordCount()).c_str(),
               stdout);
    return 0;
}

const rhcli::Registration reg {"dedupe", "dedupe DATEI.rhof [-o AUS.rhof]",
                               "Doppelte Zeilen (gleiche Datei) entfernen und speichern", &runDedupe};

} // namespace
