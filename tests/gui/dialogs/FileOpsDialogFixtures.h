#pragma once
// Shared pieces of the tests of dialogs that act on the marked rows' files: the fake error list,
// and rows whose first `selected` entries are the selection.
#include "gui/dialogs/fileops/FileOpsRows.h"
#include "support/FakeErrorList.h"
#include "support/RecordRows.h"

#include "core/base/Ports.h"
#include "core/catalogue/ProjektData.h"

#include <string>
#include <vector>

namespace rhtest {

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
