/*
 * Serialises a project as a version line, the parameter object, a count line and one object per
 * record. writeProject marks the selected records and writes short lists on the caller's thread.
 * It hands the records after the first one to RunEncoder, which encodes runs on helper threads and
 * appends them to the same ArchiveWriter in order. saveWith wraps either writer in an AtomicFile
 * and turns a failed commit into a message for the user.
 */
#include "core/catalogue/ProjectWriter.h"

#include "core/base/Format.h"
#include "core/base/Text.h"
#include "core/catalogue/ArchiveWriter.h"
#include "core/catalogue/AtomicFile.h"
#include "core/catalogue/FileErrorText.h"
#include "core/catalogue/ListDataArchive.h"
#include "core/catalogue/ProjektDataArchive.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace rh {
namespace {

constexpr int kTextSchreibeDatensaetze = 350;
constexpr char kFileVersion[] = "2";
// Below this many records one writer encodes them all.
constexpr size_t kSerialRecords = 20000;

void writeHeader(ArchiveWriter& ar, const CProjektData& params)
{
    ar.writeLine(kFileVersion);
    ar.writeObjectStart(kProjektDataClass, kProjektDataSchema);
    writeProjektData(ar, params);
}

void writeRecord(ArchiveWriter& ar, const CListData& record)
{
    ar.writeObjectStart(kListDataClass, kListDataSchema);
    writeListData(ar, record);
}

// A long list of records is encoded in runs on every core, while the runs encoded before are
// handed to the file by a thread of their own; the bytes are the same as one writer's.
class RunEncoder {
public:
    // hardware_concurrency may report 0, which the clamp turns into 1; m_width must stay declared
    // before m_sets, which is built from it.
    explicit RunEncoder(const ArchiveWriter& ar)
        : m_origin(ar, 0, 0),
          m_width(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8)),
          m_sets{std::vector<Run>(m_width), std::vector<Run>(m_width)}
    {
    }

    // Writes records[first, end) to `ar`, clearing each one's marked bit once it is encoded.
    void write(ArchiveWriter& ar, std::span<CListData* const> records, size_t first, ProgressPort& progress)
    {
        Ticker ticker;
        std::jthread writer;
        int turn = 0;
        // Each pass cuts up to m_width runs of kRunRecords records and flips turn. Example: with 8
        // cores, 100000 records and first 1, the first pass cuts six runs of 16384 and one of
        // 1695, which ends the loop.
        for (size_t next = first; next < records.size(); turn ^= 1) {
            std::vector<Run>& set = m_sets[turn];
            std::vector<std::span<CListData* const>> parts;
            for (; parts.size() < m_width && next < records.size(); next += parts.back().size())
                parts.push_back(records.subspan(next, std::min(kRunRecords, records.size() - next)));
            // The number of records between first and the part's start; for a part at index 16385
            // with first 1 it is 16384.
            const auto before = [&records, first](std::span<CListData* const> part) {
                return static_cast<uint32_t>(static_cast<size_t>(part.data() - records.data()) - first);
            };
            {
                // Leaving this block destroys the helper jthreads, which joins them, so the whole
                // set is encoded before it is handed on.
                std::vector<std::jthread> helpers;
                for (size_t r = 1; r < parts.size(); ++r)
                    helpers.emplace_back([this, part = parts[r], &run = set[r], before] { encode(run, part, before(part)); });
                encode(set[0], parts[0], before(parts[0]));
            }
            // The previous writer is still appending the other set, which the next pass
            // overwrites; joining it first also keeps the runs in record order.
            if (writer.joinable())
                writer.join();
            // The last writer is joined when it goes out of scope, before write returns.
            writer = std::jthread([&ar, &set, runs = parts.size()] {
                for (size_t r = 0; r < runs; ++r)
                    ar.appendRun(set[r].writer->runBytes(), set[r].objects, set[r].writer->ok());
            });
            if (ticker.due())
                progress.position(static_cast<int>(next));
        }
    }

private:
    static constexpr size_t kRunRecords = 16384;
    static constexpr size_t kRunBytes = kRunRecords * 384; // most runs fit without growing

    struct Run {
        std::unique_ptr<ArchiveWriter> writer; // holds the run's bytes until they are written
        uint32_t objects = 0;
    };

    // Each run owns its records, so clearing marks on helper threads never touches a shared
    // record.
    void encode(Run& run, std::span<CListData* const> records, uint32_t objectsBefore) const
    {
        run.writer = std::make_unique<ArchiveWriter>(m_origin, objectsBefore, kRunBytes);
        for (CListData* record : records) {
            writeRecord(*run.writer, *record);
            record->setMarked(false);
        }
        run.objects = static_cast<uint32_t>(records.size());
    }

    const ArchiveWriter m_origin; // the classes of the header and the first record
    size_t m_width;
    std::vector<Run> m_sets[2]; // one set is encoded while the other is written
};

// Only commit's result decides success, so a file that did not open also ends in the message.
SaveResult saveWith(const std::string& path, const std::function<void(ArchiveWriter&)>& write)
{
    AtomicFile file(path);
    if (file.ok()) {
        ArchiveWriter ar(file);
        write(ar);
        ar.flush();
    }
    if (file.commit())
        return {};
    return {false, format("Die Projektdatei \"%s\" konnte nicht gespeichert werden.\n%s.\n"
                          "Eine vorhandene Datei dieses Namens ist unverändert.",
                          path, fileErrorText(file.error()))};
}

} // namespace

void writeProject(ArchiveWriter& ar, const CProjektData& params, std::span<CListData* const> records,
                  std::span<CListData* const> selected, ProgressPort& progress)
{
    writeHeader(ar, params);
    // Selected records are marked before any record is written, so each one is stored with its bit
    // set.
    for (CListData* record : selected)
        record->setMarked(true);
    Ticker ticker;
    progress.start(static_cast<int>(records.size()), kTextSchreibeDatensaetze);
    ar.writeLine(std::to_string(records.size()));
    // The first record brings in the record class; the runs after it refer to it.
    const size_t serial = records.size() < kSerialRecords ? records.size() : 1;
    for (size_t i = 0; i < serial; ++i) {
        writeRecord(ar, *records[i]);
        records[i]->setMarked(false);
        if (ticker.due()) // a slow disk makes even a short list take a while
            progress.position(static_cast<int>(i + 1));
    }
    if (serial < records.size())
        RunEncoder(ar).write(ar, records, serial, progress);
    progress.end();
}

void writeSubProject(ArchiveWriter& ar, const CProjektData& params, std::span<CListData* const> records,
                     std::string_view subProject, ProgressPort& progress)
{
    const std::string key = toUpperCodePage(subProject);
    // A record without projektdatei never belongs, even when subProject is empty.
    const auto belongs = [&key](const CListData& r) {
        return !r.projektdatei().empty() && toUpperCodePage(r.projektdatei()) == key;
    };
    writeHeader(ar, params);
    // The count line precedes the records, hence the separate counting pass.
    size_t count = 0;
    for (const CListData* record : records)
        count += belongs(*record) ? 1 : 0;
    ar.writeLine(std::to_string(count));
    progress.start(static_cast<int>(records.size()), kTextSchreibeDatensaetze);
    Ticker ticker;
    // Progress counts every record scanned, whether it was written or not.
    for (size_t i = 0; i < records.size(); ++i) {
        if (belongs(*records[i]))
            writeRecord(ar, *records[i]);
        if (ticker.due())
            progress.position(static_cast<int>(i + 1));
    }
    progress.end();
}

SaveResult saveProjectFile(const std::string& path, const CProjektData& params, std::span<CListData* const> records,
                           std::span<CListData* const> selected, ProgressPort& progress)
{
    return saveWith(path, [&](ArchiveWriter& ar) { writeProject(ar, params, records, selected, progress); });
}

SaveResult saveSubProjectFile(const std::string& path, const CProjektData& params,
                              std::span<CListData* const> records, std::string_view subProject,
                              ProgressPort& progress)
{
    return saveWith(path, [&](ArchiveWriter& ar) { writeSubProject(ar, params, records, subProject, progress); });
}

} // namespace rh
