#pragma once
// Which comment frame of a tag is the file's comment, for reading and writing alike: the
// program's own (description "Rillenhof"), else the first without description, else the first
// of all. Comments of other programs (iTunes' "iTunNORM" …) are read only when there is no
// other, and a write never replaces them.
#include <string>
#include <vector>

namespace rh {

// Index into `descriptions` (one per comment frame, in tag order); descriptions.size() when empty.
size_t preferredComment(const std::vector<std::string>& descriptions);

// True when the comment at that index is one a write may replace (own, or without description).
bool isWritableComment(const std::vector<std::string>& descriptions, size_t index);

} // namespace rh
