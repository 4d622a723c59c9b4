// rillenhof-cli merge P.rhof WEITERE.rhof... [--mit-namen] [-o AUS.rhof]: reads the records of
// other project files into the project ("Projektdatei hinzufügen", the program's own merge);
// with --mit-namen each record gets its file's name as its sub-project. A file that cannot be
// read is named on stderr (exit 3); the others are merged.
#include "cli/DocRowsDriver.h"
#include "cli/InterruptProgress.h"
#include "cli/RecordTable.h"
#include "cli/SaveTarget.h"
#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/document/RillenhofDoc.h"

#include <cstdio>
#include <string>

namespace {

const std::string kUsage = std::string("Aufruf: rillenhof-cli merge P.rhof WEITERE.rhof... [--mit-namen] ") +
                           rhcli::SaveTarget::kUsage;

int runMerge(const rhcli::Args& given)
{
    rhcli::Args args = given;
    rhcli::SaveTarget target;
    if (!target.take(args))
        return 1;
    bool useNames = false;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--mit-namen" && !useNames)
            useNames = true;
        else if (a.empty() || a.starts_with("-"))
            return rhcli::fail(kUsage);
        else
            files.push_back(a);
    }
    if (files.size() < 2)
        return rhcli::fail(kUsage);
    const std::string& path = files.front();
    if (!target.mayWrite(path))
        return 1;
    rh::CRillenhofDoc doc;
    if (!rhcli::openDocumentOrReport(doc, path))
        return 1;
    target.remember(doc);
    const int before = doc.recordCount();
    rhcli::InterruptProgress progress;
    int failed = 0;
    {
        rhcli::DocRowsDriver driver(doc, {}, progress); // messages of the merge on stderr
        for (size_t i = 1; i < files.size(); ++i) {
            const size_t errors = driver.errors().size();
            doc.mergeProjectFile(files[i], useNames);
            if (driver.errors().size() > errors)
                ++failed;
        }
    }
    // The merged records are the rows the list shows after the merge.
    for (int i = before; i < doc.recordCount(); ++i)
        doc.setDisplayed(doc.recordAt(i), true);
    if (const int saved = target.save(doc, path))
        return saved;
    std::fputs((rh::format(rh::loadString(318), doc.recordCount() - before) + "\n").c_str(), stdout);
    return failed == 0 ? 0 : 3;
}

const rhcli::Registration reg {"merge", "merge P.rhof WEITERE.rhof... [--mit-namen] [-o AUS.rhof [--ueberschreiben]]",
                               "Andere Projektdateien in das Projekt übernehmen", &runMerge};

} // namespace
