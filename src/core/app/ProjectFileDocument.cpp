/*
 * Keeps a project as owned records plus parameters. openFile replaces both from the reader's
 * result, saveFile hands every record to the writer, and clear empties them. The displayed list
 * holds raw pointers into the owned records, so it is rebuilt or cleared together with them.
 */
#include "core/app/ProjectFileDocument.h"

#include "core/app/RowMarking.h"
#include "core/catalogue/ProjectReader.h"
#include "core/catalogue/ProjectWriter.h"

namespace rh {

FileResult ProjectFileDocument::openFile(const std::string& path)
{
    ProjectReadResult r = readProjectFile(path, ProjectReadOptions {}, m_progress);
    // Returns before any member is touched, so a failed read leaves the open project as it was.
    if (!r.ok())
        return FileResult::failed(r.message);
    m_records = std::move(r.records);
    m_displayed.clear();
    // Only records before hiddenFrom are displayed; the size bound keeps a hiddenFrom beyond the
    // record count from indexing past the end.
    for (size_t i = 0; i < r.hiddenFrom && i < m_records.size(); ++i)
        m_displayed.push_back(m_records[i].get());
    m_params = std::move(r.params);
    m_modified = false;
    return FileResult::ok();
}

FileResult ProjectFileDocument::saveFile(const std::string& path)
{
    std::vector<CListData*> all;
    all.reserve(m_records.size());
    for (const auto& r : m_records)
        all.push_back(r.get());
    // All records are written, including those not displayed.
    const SaveResult r = saveProjectFile(path, m_params, all, {}, m_progress);
    if (!r.ok)
        return FileResult::failed(r.message);
    m_modified = false;
    return FileResult::ok();
}

void ProjectFileDocument::clear()
{
    m_displayed.clear();
    m_records.clear();
    m_params.clear();
    m_modified = false;
}

int ProjectFileDocument::markRowsWithPaths(const std::vector<std::string>& paths)
{
    return rh::markRowsWithPaths(m_displayed, m_params, paths);
}

} // namespace rh
