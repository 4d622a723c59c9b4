/*
 * Implements DocFileAccess on the shared reader pool. Record reading goes to an AudioRecordReader
 * over that pool. Tag facts come from an Mp3Summary call made in a pool worker.
 */
#include "core/audio/ReaderPool.h"
#include "core/document/DocPorts.h"

namespace rh {
namespace {

class ReaderPoolFileAccess final : public DocFileAccess {
public:
    void readRecords(const std::vector<FileJob>& jobs, bool shellCorrection, const AudioRecordReader::RecordFn& onRecord,
                     const std::function<bool()>& shouldStop) override
    {
        AudioRecordReader(sharedReaderPool(), shellCorrection).readMany(jobs, onRecord, shouldStop);
    }

    std::optional<TagFacts> tagFacts(const std::string& nativePath) override
    {
        // id3lib runs in the reader workers only.
        const auto answer = sharedReaderPool().call({ReaderOp::Mp3Summary, nativePath, 0, false});
        // A missing answer or one that is not ok gives nothing, so a failed read is not reported
        // as a file without lyrics or pictures.
        if (!answer || !answer->ok)
            return std::nullopt;
        // Any picture count above zero counts as having pictures.
        return TagFacts {answer->summary.hasLyrics, answer->summary.pictureCount > 0};
    }
};

} // namespace

std::unique_ptr<DocFileAccess> makeReaderPoolFileAccess() { return std::make_unique<ReaderPoolFileAccess>(); }

} // namespace rh
