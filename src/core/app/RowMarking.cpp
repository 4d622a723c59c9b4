#include "core/app/RowMarking.h"

#include "core/base/PathText.h"
#include "core/catalogue/DirectorySubstitution.h"

#include <unordered_set>

namespace rh {

int markRowsWithPaths(std::span<CListData* const> rows, const CProjektData& parameters,
                      const std::vector<std::string>& paths)
{
    // The listed paths may be stored ones ("C:\Musik\a.mp3"); compare native forms, byte for byte.
    std::unordered_set<std::string> wanted;
    for (const std::string& p : paths)
        wanted.insert(nativePath(p));
    int marked = 0;
    for (CListData* row : rows) {
        if (row && wanted.contains(resolveAudioPath(parameters, row->dateiname()))) {
            row->setMarked(true);
            ++marked;
        }
    }
    return marked;
}

} // namespace rh
