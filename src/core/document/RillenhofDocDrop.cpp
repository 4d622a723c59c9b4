// CRillenhofDoc: what dragged rows carry and what a drop onto the list brings in.
#include "core/document/RillenhofDoc.h"

#include "core/base/StringTable.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/ProjectReader.h"
#include "core/document/DragFormats.h"

namespace rh {

std::string CRillenhofDoc::recordStreamOf(const std::vector<int>& rows)
{
    std::vector<CListData*> records;
    for (int row : rows) {
        if (CListData* r = displayedAt(row))
            records.push_back(r);
    }
    return buildRecordStream(m_params, records, progress());
}

std::vector<std::string> CRillenhofDoc::filePathsOf(const std::vector<int>& rows) const
{
    std::vector<std::string> paths;
    for (int row : rows) {
        if (const CListData* r = displayedAt(row))
            paths.push_back(resolveAudioPath(m_params, r->dateiname()));
    }
    return paths;
}

int CRillenhofDoc::importRecordStream(std::string_view bytes)
{
    clearSelection();
    progress().clearCancel();
    // The stream comes from another process: the bounds-checked reader takes it apart, and
    // nothing of a stream it refuses reaches the project.
    ProjectReadOptions options;
    options.mode = ProjectReadMode::Merge;
    ProjectReadResult read =
        readProject(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), options, progress());
    if (!read.ok()) {
        if (m_env.messages)
            m_env.messages->message(MessageKind::Error, std::string(loadString(303)));
        return 0;
    }
    for (size_t i = 0; i < read.records.size(); ++i) {
        CListData* r = appendRecord(std::move(read.records[i]));
        if (i < read.hiddenFrom)
            setDisplayed(r, true);
    }
    const int added = static_cast<int>(read.records.size());
    if (added > 0)
        m_modified = true;
    setRowCount();
    refreshViews();
    applyResultSort();
    return added;
}

void CRillenhofDoc::addDroppedFiles(const std::vector<std::string>& paths, const FileTypeChoice& types)
{
    // A large folder takes a while: "Suche Dateien ..." with the count found so far, and ESC.
    progress().clearCancel();
    progress().start(0, 301);
    const std::vector<std::string> expanded = expandDroppedPaths(paths, types, &progress());
    progress().end();
    if (!expanded.empty())
        addFiles(expanded);
}

} // namespace rh
