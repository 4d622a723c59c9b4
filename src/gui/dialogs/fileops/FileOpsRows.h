#pragma once
// What the file dialogs get from the main window: the displayed rows and the selected ones,
// each in display order, taken when the dialog opens (or a run starts), and the project's
// directory substitution.
#include <vector>

class CListData;
class CProjektData;

namespace rh {

struct FileOpsRows {
    std::vector<CListData*> displayed;
    std::vector<CListData*> selected;
    const CProjektData* params = nullptr;

    const std::vector<CListData*>& scope(bool markedOnly) const { return markedOnly ? selected : displayed; }
};

} // namespace rh
