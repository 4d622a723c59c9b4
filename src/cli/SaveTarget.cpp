#include "cli/SaveTarget.h"

#include "core/catalogue/ProjectWriter.h"
#include "core/document/RillenhofDoc.h"

namespace rhcli {

bool SaveTarget::take(Args& args)
{
    Args rest;
    for (size_t i = 0; i < args.size(); ++i) {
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

int SaveTarget::save(rh::CRillenhofDoc& doc, const std::string& inputPath) const
{
    const rh::FileResult saved = doc.saveFile(pathFor(inputPath));
    return saved.isOk() ? 0 : fail(saved.message);
}

int SaveTarget::saveInOrder(rh::CRillenhofDoc& doc, const std::string& inputPath, std::span<CListData* const> records) const
{
    if (records.size() != static_cast<size_t>(doc.recordCount()))
        return fail("Interner Fehler: die neue Reihenfolge hat nicht alle Datensätze; es wurde nichts geschrieben.");
    rh::NullProgress progress;
    const rh::SaveResult saved = rh::saveProjectFile(pathFor(inputPath), doc.parameters(), records, {}, progress);
    return saved.ok ? 0 : fail(saved.message);
}

} // namespace rhcli
