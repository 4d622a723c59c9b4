#pragma once
// The three value boxes of "Kopieren / Verschieben von Audiodateien" (Interpret, Album, Jahr)
// as the marked records fill them. The window is modeless: the user may mark other rows after
// the boxes were filled, and a box showing one artist would then send every file of the new
// rows to that artist's folder. A run therefore goes ahead only while the boxes are what the
// rows it works on make of them.
#include "core/fileops/ValueChooser.h"

#include <vector>

class CListData;

namespace rh {

struct CopyExChoosers {
    ValueChooser artists;
    ValueChooser albums; // with "Songs", the album of the layout without a year
    ValueChooser years;

    static CopyExChoosers of(const std::vector<CListData*>& records);

    // False when the boxes, filled from other rows, would offer other values or another
    // initial text for `records`: they must be filled anew (and looked at) before a run.
    bool fitRows(const std::vector<CListData*>& records) const { return of(records) == *this; }

    bool operator==(const CopyExChoosers&) const = default;
};

} // namespace rh
