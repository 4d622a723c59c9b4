#include "core/tagwrite/TagWriteRun.h"

#include "core/base/Ports.h"
#include "core/base/Text.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/ListData.h"
#include "core/tagwrite/Mp3TagReplace.h"

namespace rh {

bool isMp3Name(std::string_view path)
{
    return path.size() >= 4 && compareNoCaseAZ(path.substr(path.size() - 4), ".mp3") == 0;
}

TagWriteSummary writeTagsOfRows(const std::vector<CListData*>& rows, const CProjektData& params,
                                const RequestOf& requestOf, ReaderPool& pool, ProgressPort& progress,
                                const std::function<void(const CListData&, bool ok)>& onRow)
{
    TagWriteSummary summary;
    progress.start(static_cast<int>(rows.size()), 0);
    int done = 0;
    for (CListData* record : rows) {
        const std::string path = resolveAudioPath(params, record->dateiname());
        if (!isMp3Name(path)) {
            ++summary.passedOver;
        } else {
            const TagWriteOutcome outcome = writeMp3Tag(path, requestOf(*record), pool);
            if (outcome.ok) {
                ++summary.written;
                record->m_nDateigroesse = static_cast<int32_t>(outcome.fileSize);
                record->setDateDatei(DateTime::fromTimeT(static_cast<std::time_t>(outcome.modificationTime)));
                record->touchListDate();
            } else {
                summary.failed.push_back({path, outcome.reason});
            }
            if (onRow)
                onRow(*record, outcome.ok);
        }
        progress.position(++done);
        if (stopConfirmed(progress)) {
            summary.cancelled = true;
            break;
        }
    }
    progress.end();
    return summary;
}

} // namespace rh
