#pragma once
// A project's rows after an undo: a row whose file got its old path back takes that path, a
// row whose file got its old content back is read again from the file (its fields from the
// restored tags), a row whose file went back into the trash keeps its path (the row stays,
// as it did when the file was deleted). Rows are matched by their native paths.
#include "core/journal/JournalUndo.h"

#include <vector>

class CListData;
class CProjektData;

namespace rh {

// The number of rows changed.
int followUndoInRows(const std::vector<CListData*>& rows, const CProjektData& params, const UndoSummary& undo);

// Undoes entry `number` (JournalUndo.h) and lets `rows` follow; `changedRows` the rows changed.
UndoSummary undoWithRows(uint64_t number, const std::vector<CListData*>& rows, const CProjektData& params,
                         ProgressPort& progress, int& changedRows);

} // namespace rh
