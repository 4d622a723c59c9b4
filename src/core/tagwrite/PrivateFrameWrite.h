#pragma once
// Writes the program's own private frame into one MP3 file (after a conversion, with the
// entry's own fields), through the safe write path of Mp3TagReplace.h: nothing else of the tag
// changes, and of the private frames only the program's own is replaced.
#include "core/tagwrite/Mp3TagReplace.h"

#include <array>
#include <string>

namespace rh {

class ReaderPool;


// `entries`: the eight own fields in the private frame's order (search keyword, rating, tempo,
// user 1-3, album addition, co-artist), UTF-8. When all eight are empty nothing is written and
// the outcome is ok.
TagWriteOutcome writePrivateFrame(const std::string& nativePath, const std::array<std::string, 8>& entries,
                                  ReaderPool& pool);
// The same with the program's shared reader pool.
TagWriteOutcome writePrivateFrame(const std::string& nativePath, const std::array<std::string, 8>& entries);

} // namespace rh
