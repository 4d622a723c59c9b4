/*
 * Writes tags into the files of a list of rows. It resolves each row's native path once, then
 * either writes the files one by one on this thread through the pool, or uses a SideBySideWriters
 * set that keeps several rows in hand. Outcomes are taken strictly by row index and reach the
 * records, the summary and onRow through one place, so everything follows the rows' order. After
 * each row the progress advances and a confirmed stop ends the loop, first taking in the rows
 * already handed ahead.
 */
#include "core/tagwrite/TagWriteRun.h"

#include "core/audio/ReaderPool.h"
#include "core/base/Ports.h"
#include "core/base/Text.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/ListData.h"
#include "core/tagwrite/FileTagWrite.h"
#include "core/tagwrite/SideBySideWriters.h"
#include "core/journal/JournalOperation.h"

#include <optional>

namespace rh {

bool isMp3Name(std::string_view path)
{
    // Only the last four characters are compared: "A.MP3" and ".mp3" itself match, and names
    // shorter than four characters do not.
    return path.size() >= 4 && compareNoCaseAZ(path.substr(path.size() - 4), ".mp3") == 0;
}

namespace {

// A written record takes the new file's size and date; a failed one stays as it was.
void takeOutcome(CListData& record, const std::string& path, const TagWriteOutcome& outcome, TagWriteSummary& summary)
{
    // A success counts and updates size, file date and list date; a failure records path and
    // reason and leaves the record untouched.
    if (outcome.ok) {
        ++summary.written;
        record.m_nDateigroesse = static_cast<int32_t>(outcome.fileSize);
        record.setDateDatei(DateTime::fromTimeT(static_cast<std::time_t>(outcome.modificationTime)));
        record.touchListDate();
    } else {
        summary.failed.push_back({path, outcome.reason});
    }
}

} // namespace

TagWriteSummary writeTagsOfRows(const std::vector<CListData*>& rows, const CProjektData& params,
                                const RequestOf& requestOf, ReaderPool& pool, ProgressPort& progress,
                                const std::function<void(const CListData&, bool ok)>& onRow)
{
    TagWriteSummary summary;
    // Held for the whole run and released when the function returns.
    const JournalOperation operation("Tags schreiben");
    progress.start(static_cast<int>(rows.size()), 0);
    std::vector<std::string> paths;
    paths.reserve(rows.size());
    for (const CListData* record : rows)
        paths.push_back(resolveAudioPath(params, record->dateiname()));

    // Side-by-side writers exist only when tagWritersFor gives more than one; otherwise writers
    // stays empty and every file is written inline.
    const size_t writerCount = tagWritersFor(rows.size());
    std::optional<SideBySideWriters> writers;
    if (writerCount > 1)
        writers.emplace(pool.workerProgram(), writerCount);
    // The only place where an outcome reaches a record, the summary and onRow; it is called in row
    // order.
    const auto finish = [&](size_t row, const TagWriteOutcome& outcome) {
        takeOutcome(*rows[row], paths[row], outcome, summary);
        if (onRow)
            onRow(*rows[row], outcome.ok);
    };
    size_t handed = 0; // rows before this one have been handed out or passed over
    const auto handAhead = [&](size_t current) {
        // A few rows per writer in hand keep each one busy while this thread takes outcomes.
        for (handed = std::max(handed, current); handed < rows.size() && writers->pending() < 2 * writerCount; ++handed) {
            if (isTagWritableName(paths[handed]))
                writers->hand(handed, paths[handed], requestOf(*rows[handed]));
        }
    };

    for (size_t i = 0; i < rows.size(); ++i) {
        // Passed-over rows are only counted; onRow is not called for them.
        if (!isTagWritableName(paths[i])) {
            ++summary.passedOver;
        } else if (writers) {
            handAhead(i);
            // take(i) gives row i's outcome, so records follow row order even when the writers
            // finish in another order.
            finish(i, writers->take(i));
        } else {
            finish(i, writeTagsOfFile(paths[i], requestOf(*rows[i]), pool));
        }
        progress.position(static_cast<int>(i + 1));
        // Checked after every row, once its record and the progress are updated.
        if (stopConfirmed(progress)) {
            summary.cancelled = true;
            if (writers) {
                // The files written ahead of this row changed: their records must follow.
                writers->stop();
                // Only rows between the current one and handed can have been given to a writer. A
                // row for which takeAfterStop gives nothing keeps its record as it was.
                for (size_t j = i + 1; j < handed; ++j) {
                    if (const auto ahead = writers->takeAfterStop(j))
                        finish(j, *ahead);
                }
            }
            break;
        }
    }
    progress.end();
    return summary;
}

} // namespace rh
