#include "core/catalogue/ProjectWriter.h"

#include "core/base/Format.h"
#include "core/base/Text.h"
#include "core/catalogue/ArchiveWriter.h"
#include "core/catalogue/AtomicFile.h"
#include "core/catalogue/FileErrorText.h"
#include "core/catalogue/ListDataArchive.h"
#include "core/catalogue/ProjektDataArchive.h"

#include <functional>

namespace rh {
namespace {

constexpr int kTextSchreibeDatensaetze = 350;
constexpr char kFileVersion[] = "2";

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
    for (CListData* record : selected)
        record->setMarked(true);
    progress.start(static_cast<int>(records.size()), kTextSchreibeDatensaetze);
    ar.writeLine(std::to_string(records.size()));
    Ticker ticker;
    for (size_t i = 0; i < records.size(); ++i) {
        writeRecord(ar, *records[i]);
        records[i]->setMarked(false);
        if (ticker.due())
            progress.position(static_cast<int>(i + 1));
    }
    progress.end();
}

void writeSubProject(ArchiveWriter& ar, const CProjektData& params, std::span<CListData* const> records,
                     std::string_view subProject, ProgressPort& progress)
{
    const std::string key = toUpperCodePage(subProject);
    const auto belongs = [&key](const CListData& r) {
        return !r.projektdatei().empty() && toUpperCodePage(r.projektdatei()) == key;
    };
    writeHeader(ar, params);
    size_t count = 0;
    for (const CListData* record : records)
        count += belongs(*record) ? 1 : 0;
    ar.writeLine(std::to_string(count));
    progress.start(static_cast<int>(records.size()), kTextSchreibeDatensaetze);
    Ticker ticker;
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
