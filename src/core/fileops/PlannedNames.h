#pragma once
// The disk as a trial run would leave it: names a real run would have taken or freed so far
// count as taken or free, so that a trial reports the clashes and numbered names a real run
// would meet. Paths are native.
#include <string>
#include <unordered_set>

namespace rh {

class PlannedNames {
public:
    bool exists(const std::string& path) const;
    void take(const std::string& path);
    void free(const std::string& path);
    // `path`, or its first numbered form "name_n.ext" that does not exist; `changed` tells which.
    std::string firstFree(const std::string& path, bool& changed) const;

private:
    std::unordered_set<std::string> m_taken;
    std::unordered_set<std::string> m_freed;
};

} // namespace rh
