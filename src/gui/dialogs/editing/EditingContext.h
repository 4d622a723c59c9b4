#pragma once
// What the bulk-editing windows work on: the project, its list (whose selection is the set
// of marked rows), the message boxes, and the main window's "the project changed".
#include <functional>
#include <vector>

class CListData;

namespace rh {
class CMyListView;
class CRillenhofDoc;
class MessagePort;
class ProgressPort;

struct EditingContext {
    CRillenhofDoc& doc;
    CMyListView& list;
    MessagePort& messages;
    ProgressPort& progress;
    std::function<void()> changed; // title, counters, enabled commands

    // The records of the selected rows, in row order.
    std::vector<CListData*> markedRecords() const;
    // The marked records, or every displayed one.
    std::vector<CListData*> rowsInScope(bool markedOnly) const;
};

} // namespace rh
