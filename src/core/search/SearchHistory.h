#pragma once
// The last ten distinct sets of criteria confirmed in the search dialog, oldest first. Kept
// in memory for as long as the program runs; never written to disk.
#include "core/search/SearchCriteria.h"

#include <cstddef>
#include <vector>

namespace rh {

class SearchHistory {
public:
    static constexpr size_t kMaxEntries = 10;

    // Adds the criteria unless an equal entry exists (texts compared byte for byte, letter
    // case counts); the oldest entry goes when there are ten. The scope and the user-field
    // drop-downs are not kept.
    void add(const SearchCriteria& criteria);

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const SearchCriteria& entry(size_t i) const { return m_entries.at(i); }

    // Writes entry i into `target`; the target keeps its scope and user-field drop-downs.
    void apply(size_t i, SearchCriteria& target) const;

private:
    static SearchCriteria kept(const SearchCriteria& criteria);

    std::vector<SearchCriteria> m_entries;
};

} // namespace rh
