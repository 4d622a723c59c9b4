/*
 * Decides where and whether a changed project is written. take pulls -o and --ueberschreiben from
 * the arguments, mayWrite checks the output before work starts, and remember stores a fingerprint
 * of the opened project in m_before. save and saveInOrder then pass a writing function to
 * saveWith. For another file, saveWith writes it directly. In place, it skips the write when the
 * fingerprint is unchanged, and otherwise uses saveProjectInPlace, which diverts the result to a
 * new name when the file was saved by another program since loading.
 */
#include "cli/SaveTarget.h"

#include "cli/OutputFile.h"
#include "core/base/Format.h"
#include "core/catalogue/ProjectFingerprint.h"
#include "core/catalogue/ProjectWriter.h"
#include "core/document/RillenhofDoc.h"

#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <vector>

namespace rhcli {
namespace {

bool sameFile(const std::string& a, const std::string& b)
{
    // Besides equal strings, two paths name the same file when both can be stat'ed and share
    // device and inode. A different spelling of the project path therefore counts as in place. An
    // -o file that does not exist yet never matches.
    if (a == b)
        return true;
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::vector<const CListData*> storedOrder(const rh::CRillenhofDoc& doc)
{
    // The records in the document's own order, for the fingerprint taken by remember.
    std::vector<const CListData*> records;
    records.reserve(static_cast<size_t>(doc.recordCount()));
    for (int i = 0; i < doc.recordCount(); ++i)
        records.push_back(doc.recordAt(i));
    return records;
}

} // namespace

int saveProjectInPlace(const std::string& path, const rh::ProjectFileStamp& loaded,
                       const std::function<std::optional<std::string>(const std::string&)>& write)
{
    if (!rh::changedSince(path, loaded)) {
        const auto error = write(path);
        return error ? fail(*error) : 0;
    }
    // The new name is derived from the project path and the current time.
    const std::string beside = rh::conflictSavePath(path, std::time(nullptr));
    if (const auto error = write(beside))
        return fail(*error);
    // Flushed first so that lines already printed to stdout come before this note when both
    // streams go to one terminal.
    std::fflush(stdout);
    std::fprintf(stderr,
                 "%s\n",
                 rh::format("rillenhof-cli: Die Projektdatei „%s“ wurde während des Befehls von einem anderen "
                            "Programm gespeichert und bleibt, wie sie ist. Das Ergebnis dieses Befehls steht in „%s“.",
                            path, beside)
                     .c_str());
    return kExitSavedBeside;
}

bool SaveTarget::take(Args& args)
{
    // Rebuilds the arguments without the save options. For "a.rhof -o b.rhof --ueberschreiben" the
    // rest is "a.rhof", m_out is "b.rhof" and m_overwrite is set. On a failure, args is left as
    // given.
    Args rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--ueberschreiben") {
            m_overwrite = true;
            continue;
        }
        if (args[i] != "-o") {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].empty())
            return fail("Nach -o fehlt der Name der Ausgabedatei.") == 0;
        if (!m_out.empty())
            return fail("Die Option -o darf nur einmal vorkommen.") == 0;
        m_out = args[++i];
    }
    args = std::move(rest);
    return true;
}

bool SaveTarget::inPlace(const std::string& inputPath) const
{
    return m_out.empty() || sameFile(m_out, inputPath);
}

bool SaveTarget::mayWrite(const std::string& inputPath) const
{
    return inPlace(inputPath) || mayWriteOutputFile(m_out, m_overwrite);
}

void SaveTarget::remember(const rh::CRillenhofDoc& doc)
{
    m_before = rh::projectFingerprint(doc.parameters(), storedOrder(doc));
}

int SaveTarget::saveWith(const rh::CRillenhofDoc& doc, const std::string& inputPath, std::span<CListData* const> records,
                         const std::function<std::optional<std::string>(const std::string&)>& write) const
{
    // A separate output file is written without the fingerprint or stamp checks.
    if (!inPlace(inputPath)) {
        const auto error = write(m_out);
        return error ? fail(*error) : 0;
    }
    const std::vector<const CListData*> order(records.begin(), records.end());
    // Compared with the records in the order they are about to be written. Without remember,
    // m_before is empty and the project is always written.
    if (m_before && *m_before == rh::projectFingerprint(doc.parameters(), order))
        return 0; // nothing changed: the file stays as it is, byte for byte
    return saveProjectInPlace(inputPath, doc.fileStamp(), write);
}

int SaveTarget::save(rh::CRillenhofDoc& doc, const std::string& inputPath) const
{
    // Every record in the document's current order.
    std::vector<CListData*> records;
    for (int i = 0; i < doc.recordCount(); ++i)
        records.push_back(doc.recordAt(i));
    return saveWith(doc, inputPath, records, [&doc](const std::string& path) -> std::optional<std::string> {
        const rh::FileResult saved = doc.saveFile(path);
        if (saved.isOk())
            return std::nullopt;
        return saved.message;
    });
}

int SaveTarget::saveInOrder(rh::CRillenhofDoc& doc, const std::string& inputPath, std::span<CListData* const> records) const
{
    // The given list must have as many entries as the document has records; otherwise nothing is
    // written.
    if (records.size() != static_cast<size_t>(doc.recordCount()))
        return fail("Interner Fehler: die neue Reihenfolge hat nicht alle Datensätze; es wurde nichts geschrieben.");
    return saveWith(doc, inputPath, records, [&doc, records](const std::string& path) -> std::optional<std::string> {
        rh::NullProgress progress;
        const rh::SaveResult saved = rh::saveProjectFile(path, doc.parameters(), records, {}, progress);
        if (saved.ok)
            return std::nullopt;
        return saved.message;
    });
}

} // namespace rhcli
