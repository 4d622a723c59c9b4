/*
 * Ends write-tags and write-lyrics. A trial only lists the target files. A real run writes the
 * rows' tags while reporting each file to the progress display. It then prints the written count
 * and hands the failures, the cancellation state and the save to finishFileCommand.
 */
#include "cli/TagWriteCommand.h"

#include "cli/FailureList.h"
#include "cli/InterruptProgress.h"
#include "core/audio/ReaderPool.h"
#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/ListData.h"
#include "core/tagwrite/FileTagWrite.h"

#include <cstdio>

namespace rhcli {

int writeRowsAndFinish(RowsCommand& run, const rh::RequestOf& requestOf, bool trial)
{
    // A trial lists only files whose names isTagWritableName accepts; it writes no file, does not
    // save and returns 0.
    if (trial) {
        for (const CListData* record : run.rows()) {
            const std::string path = ::resolveAudioPath(run.doc().parameters(), record->dateiname());
            if (rh::isTagWritableName(path))
                std::printf("%s\n", path.c_str());
        }
        return 0;
    }
    InterruptProgress progress;
    const rh::TagWriteSummary summary =
        rh::writeTagsOfRows(run.rows(), run.doc().parameters(), requestOf, rh::sharedReaderPool(), progress,
                            [&progress](const CListData& record, bool) { progress.currentFile(record.dateiname()); });
    std::printf("%s\n", rh::format(rh::loadString(318), summary.written).c_str());
    // Saved also after failures and Ctrl-C: the written records have their new size and date.
    return finishFileCommand(rh::kTagWriteFailuresTitle, summary.failed, summary.cancelled, [&] { return run.save(); });
}

} // namespace rhcli
