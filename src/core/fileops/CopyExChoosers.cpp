/*
 * Fills the artist, album and year boxes from every record, then adds "Songs" to the albums.
 * fitRows compares such a fresh fill with the boxes shown.
 */
#include "core/fileops/CopyExChoosers.h"

#include "core/catalogue/ListData.h"

namespace rh {

CopyExChoosers CopyExChoosers::of(const std::vector<CListData*>& records)
{
    CopyExChoosers choosers;
    for (const CListData* record : records) {
        choosers.albums.collect(record->album());
        choosers.artists.collect(record->interpret());
        choosers.years.collectYear(record->m_nJahr);
    }
    choosers.albums.collect("Songs");
    return choosers;
}

} // namespace rh
