#pragma once
// Marking rows by a list of file paths (the error list's box "Alle in der Liste stehenden
// Dateien im Projektfenster markieren", the reading of audio files): every row whose
// substituted path equals one of the paths byte for byte gets LD_MARKIERT.
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"

#include <span>
#include <string>
#include <vector>

namespace rh {

// Returns the number of rows marked.
int markRowsWithPaths(std::span<CListData* const> rows, const CProjektData& parameters,
                      const std::vector<std::string>& paths);

} // namespace rh
