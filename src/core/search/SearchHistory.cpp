/*
 * Keeps a bounded, ordered list of past criteria. add clears scope and user-field drop-downs
 * before comparing, so searches differing only in them make one entry. apply puts back the
 * target's current values of those same fields.
 */
#include "core/search/SearchHistory.h"

#include <algorithm>

namespace rh {

SearchCriteria SearchHistory::kept(const SearchCriteria& criteria)
{
    SearchCriteria entry = criteria;
    entry.scope = SearchScope::Project;
    entry.user1.clear();
    entry.user2.clear();
    entry.user3.clear();
    return entry;
}

void SearchHistory::add(const SearchCriteria& criteria)
{
    SearchCriteria entry = kept(criteria);
    if (std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end())
        return;
    // When full, the oldest entry at the front goes before the new one is appended.
    if (m_entries.size() >= kMaxEntries)
        m_entries.erase(m_entries.begin());
    m_entries.push_back(std::move(entry));
}

void SearchHistory::apply(size_t i, SearchCriteria& target) const
{
    // at throws std::out_of_range for a bad index, leaving target unchanged.
    SearchCriteria values = m_entries.at(i);
    values.scope = target.scope;
    values.user1 = target.user1;
    values.user2 = target.user2;
    values.user3 = target.user3;
    target = std::move(values);
}

} // namespace rh
