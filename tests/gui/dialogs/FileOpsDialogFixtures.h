#pragma once
// Shared pieces of the tests of dialogs that act on the marked rows' files: an error list that
// keeps what it was shown, and rows whose first `selected` entries are the selection.
#include "gui/dialogs/fileops/FileOpsRows.h"
#include "support/RecordRows.h"

#include "core/base/Ports.h"
#include "core/catalogue/ProjektData.h"

#include <string>
#include <vector>

namespace rhtest {

class FakeErrorList final : public rh::ErrorListPort {
public:
    void showErrorList(const std::string& title, const std::vector<std::string>& paths, bool) override
    {
        this->title = title;
        this->paths = paths;
        reasons.clear();
    }
    void showFailureList(const std::string& title, const std::vector<std::string>& paths,
                         const std::vector<std::string>& reasons, bool) override
    {
        this->title = title;
        this->paths = paths;
        this->reasons = reasons;
    }
    std::string title;
    std::vector<std::string> paths;
    std::vector<std::string> reasons;
};

// Files with records; the first `selected` rows are the selection.
class Rows : public RecordRows {
public:
    rh::FileOpsRows rows(size_t selected) const
    {
        const std::vector<CListData*>& all = RecordRows::rows();
        return {all, std::vector<CListData*>(all.begin(), all.begin() + static_cast<long>(selected)), &m_params};
    }

private:
    CProjektData m_params;
};

} // namespace rhtest
