/*
 * Parses a project stream: a version line, a parameters object from version 2 on, a record count
 * line, then that many record objects. readFrom drives these steps and turns any archive failure
 * into a Damaged result with all partial output cleared. readProjectFile adds file access: it lets
 * consumed bytes be released and reports open or read errors as CannotOpen. A cancel does not stop
 * the reading; records read after it are kept past hiddenFrom.
 */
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
    // An unknown positive schema fails the whole read rather than guessing at a layout.
    if (schema > 0 && !isReadableProjektDataSchema(schema))
        ar.fail(ArchiveError::UnknownSchema);
    if (!ar.failed())
        readProjektData(ar, schema, params);
}

void applyMerge(CListData& record, const ProjectReadOptions& options, bool displayed)
{
    // Only the mark depends on displayed; the sort number and source name are set on every merged
    // record.
    record.m_nSortNr = -1;
    record.setProjektdatei(options.sourceName);
    if (displayed)
        record.setMarked(true);
}

void readRecords(ArchiveReader& ar, ArchiveSource* source, int count, const ProjectReadOptions& options,
                 ProgressPort& progress, ProjectReadResult& result)
{
    // The bytes of finished records are given back as the reading goes on.
    constexpr size_t kReleaseStep = 8 << 20;
    size_t released = 0;
    const DateTime loadTime = DateTime::now();
    // Reserves no more than the remaining bytes could hold at kMinRecordBytes each. For example, a
    // count of 2000000000 in a 4000000-byte file reserves 100000 slots, and a negative count
    // reserves none.
    result.records.reserve(std::min<size_t>(static_cast<size_t>(std::max(count, 0)), ar.remaining() / kMinRecordBytes));
    Ticker ticker(options.progressInterval);
    ListDataReadState state;
    bool cancelled = false;
    for (int i = 0; i < count; ++i) {
        const int schema = ar.readObjectStart(kListDataClass);
        if (schema < 0)
            break;
        // Skipped null objects still use up the count, so fewer records than the count line says
        // may come back.
        if (schema == 0)
            continue; // a missing object is skipped
        if (!isReadableListDataSchema(schema)) {
            ar.fail(ArchiveError::UnknownSchema);
            break;
        }
        auto record = std::make_unique<CListData>(CListData::ForLoading {});
        // loadTime is taken once before the loop, so every pre-schema-10 record of one load gets
        // the same list date.
        readListData(ar, schema, *record, loadTime, state);
        if (ar.failed())
            break;
        if (options.mode == ProjectReadMode::Merge)
            applyMerge(*record, options, !cancelled);
        result.records.push_back(std::move(record));
        // Each time at least 8 MiB more have been consumed, the source is told the absolute
        // position reached.
        if (source && ar.position() - released >= kReleaseStep) {
            released = ar.position();
            source->release(released);
        }
        if (!cancelled)
            result.hiddenFrom = result.records.size();
        // Cancel is polled only when the ticker fires, so records read between a cancel request
        // and the next tick still count as displayed; once cancelled is true, cancelRequested is
        // not asked again.
        if (ticker.due()) {
            progress.position(i + 1);
            cancelled = cancelled || progress.cancelRequested();
        }
    }
}

ProjectReadResult readFrom(const uint8_t* data, size_t size, ArchiveSource* source, const ProjectReadOptions& options,
                           ProgressPort& progress)
{
    ProjectReadResult result;
    ArchiveReader ar(data, size, source);
    progress.clearCancel();

    result.version = leadingNumber(ar.readLine());
    if (result.version >= 2)
        readParameters(ar, result.params);
    // A version below 1 becomes WrongVersion only when the stream read fine; otherwise the damaged
    // path below reports it.
    if (!ar.failed() && result.version < 1) {
        result.status = ProjectReadResult::Status::WrongVersion;
        result.message = std::string(loadString(kTextFalscheProjektversion));
        result.params.clear();
        return result;
    }
    int count = 0;
    if (!ar.failed()) {
        // A file that ends before the record count line is over was cut, like any other.
        bool ended = false;
        count = leadingNumber(ar.readLine(&ended));
        if (!ended)
            ar.fail(ArchiveError::Truncated);
    }
    if (!ar.failed()) {
        progress.start(std::max(count, 0), kTextLeseDatensaetze);
        readRecords(ar, source, count, options, progress, result);
        progress.end();
    }
    // Any failure, including one partway through the records, discards the params and every record
    // read so far, so a damaged stream yields nothing.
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

} // namespace

ProjectReadResult readProject(const uint8_t* data, size_t size, const ProjectReadOptions& options,
                              ProgressPort& progress)
{
    return readFrom(data, size, nullptr, options, progress);
}

ProjectReadResult readProjectFile(const std::string& path, const ProjectReadOptions& options, ProgressPort& progress)
{
    const auto cannotOpen = [&path](const std::string& why) {
        ProjectReadResult result;
        result.status = ProjectReadResult::Status::CannotOpen;
        result.message = format("Die Datei \"%s\" kann nicht geöffnet werden.\n%s.", path, why);
        return result;
    };
    FileContent content(path);
    if (!content.ok())
        return cannotOpen(content.errorText());
    ProjectReadResult result = readFrom(content.data(), content.size(), &content, options, progress);
    // A read error found during parsing outranks any parse result, Damaged included, and yields
    // CannotOpen.
    if (!content.ok()) // a read error on the way
        return cannotOpen(content.errorText());
    // The Damaged message is rebuilt to name the file in place of readFrom's general wording.
    if (result.status == ProjectReadResult::Status::Damaged)
        result.message = format("Die Projektdatei \"%s\" ist beschädigt und wurde nicht geladen.\n%s (bei Byte %d).",
                                path, archiveErrorText(result.error), static_cast<long long>(result.errorOffset));
    return result;
}

} // namespace rh
