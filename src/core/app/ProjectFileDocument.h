#pragma once
// A project held as its records and parameters, read and written with the project file
// reader and writer. It stands in for the project document until that arrives and gives
// the main window its file commands and counts.
#include "core/app/ProjectDocument.h"
#include "core/base/Ports.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"

#include <memory>
#include <string>
#include <vector>

namespace rh {

class ProjectFileDocument final : public ProjectDocument {
public:
    explicit ProjectFileDocument(ProgressPort& progress) : m_progress(progress) {}

    FileResult openFile(const std::string& path) override;
    FileResult saveFile(const std::string& path) override;
    bool isModified() const override { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    void clear() override;

    int recordCount() const { return static_cast<int>(m_records.size()); }
    const std::vector<CListData*>& displayed() const { return m_displayed; }
    const CProjektData& parameters() const { return m_params; }

    // Marks the displayed rows of the listed files (see RowMarking.h); returns how many.
    int markRowsWithPaths(const std::vector<std::string>& paths);

private:
    ProgressPort& m_progress;
    std::vector<std::unique_ptr<CListData>> m_records;
    std::vector<CListData*> m_displayed;
    CProjektData m_params;
    bool m_modified = false;
};

} // namespace rh
