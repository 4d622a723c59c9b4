#include "core/catalogue/ProjectReader.h"

#include "core/base/StringTable.h"
#include "core/base/TextHelpers.h"
#include "core/catalogue/ArchiveReader.h"
#include "core/catalogue/FileContent.h"
#include "core/catalogue/ListDataArchive.h"
#include "core/catalogue/ProjektDataArchive.h"

#include <algorithm>

namespace rh {
namespace {

constexpr int kTextLeseDatensaetze = 307;
constexpr int kTextFalscheProjektversion = 303;
// No record takes fewer bytes than this (tag and the fields of schema 1); bounds the
// room reserved for a record count line that claims more than the data can hold.
constexpr size_t kMinRecordBytes = 40;

void readParameters(ArchiveReader& ar, CProjektData& params)
{
    const int schema = ar.readObjectStart(kProjektDataClass);
    if (schema == 0)
        return; // a null object: no parameters
    if (schema > 0 && !isReadableProjektDataSchema(schema))
        ar.fail(ArchiveError::UnknownSchema);
    if (!ar.failed())
        readProjektData(ar, schema, params);
}

void applyMerge(CListData& record, const ProjectReadOptions& options, bool displayed)
{
    record.m_nSortNr = -1;
    record.setProjektdatei(options.sourceName);
    if (displayed)
        record.setMarked(true);
}

void readRecords(ArchiveReader& ar, int count, const ProjectReadOptions& options, ProgressPort& progress,
                 ProjectReadResult& result)
{
    const DateTime loadTime = DateTime::now();
    result.records.reserve(std::min<size_t>(static_cast<size_t>(std::max(count, 0)), ar.remaining() / kMinRecordBytes));
    Ticker ticker(options.progressInterval);
    bool cancelled = false;
    for (int i = 0; i < count; ++i) {
        const int schema = ar.readObjectStart(kListDataClass);
        if (schema < 0)
            break;
        if (schema == 0)
            continue; // a missing object is skipped
        if (!isReadableListDataSchema(schema)) {
            ar.fail(ArchiveError::UnknownSchema);
            break;
        }
        auto record = std::make_unique<CListData>(CListData::ForLoading {});
        readListData(ar, schema, *record, loadTime);
        if (ar.failed())
            break;
        if (options.mode == ProjectReadMode::Merge)
            applyMerge(*record, options, !cancelled);
        result.records.push_back(std::move(record));
        if (!cancelled)
            result.hiddenFrom = result.records.size();
        if (ticker.due()) {
            progress.position(i + 1);
            cancelled = cancelled || progress.cancelRequested();
        }
    }
}

} // namespace

ProjectReadResult readProject(const uint8_t* data, size_t size, const ProjectReadOptions& options,
                              ProgressPort& progress)
{
    ProjectReadResult result;
    ArchiveReader ar(data, size);
    progress.clearCancel();

    result.version = leadingNumber(ar.readLine());
    if (result.version >= 2)
        readParameters(ar, result.params);
    if (!ar.failed() && result.version < 1) {
        result.status = ProjectReadResult::Status::WrongVersion;
        result.message = std::string(loadString(kTextFalscheProjektversion));
        result.params.clear();
        return result;
    }
    if (!ar.failed()) {
        const int count = leadingNumber(ar.readLine());
        progress.start(std::max(count, 0), kTextLeseDatensaetze);
        readRecords(ar, count, options, progress, result);
        progress.end();
    }
    if (ar.failed()) {
        result.status = ProjectReadResult::Status::Damaged;
        result.error = ar.error();
        result.errorOffset = ar.errorOffset();
        result.message = format("Die Projektdaten sind beschädigt und wurden nicht geladen.\n%s (bei Byte %d).",
                                archiveErrorText(ar.error()), static_cast<long long>(ar.errorOffset()));
        result.params.clear();
        result.records.clear();
        result.hiddenFrom = 0;
    }
    return result;
}

ProjectReadResult readProjectFile(const std::string& path, const ProjectReadOptions& options, ProgressPort& progress)
{
    const FileContent content(path);
    if (!content.ok()) {
        ProjectReadResult result;
        result.status = ProjectReadResult::Status::CannotOpen;
        result.message = format("Die Datei \"%s\" kann nicht geöffnet werden.\n%s.", path, content.errorText());
        return result;
    }
    ProjectReadResult result = readProject(content.data(), content.size(), options, progress);
    if (result.status == ProjectReadResult::Status::Damaged)
        result.message = format("Die Projektdatei \"%s\" ist beschädigt und wurde nicht geladen.\n%s (bei Byte %d).",
                                path, archiveErrorText(result.error), static_cast<long long>(result.errorOffset));
    return result;
}

} // namespace rh
