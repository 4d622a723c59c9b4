/*
 * Keeps the recent paths newest first, each path once, with at most kRecentFileCount entries.
 */
#include "core/app/RecentFiles.h"

#include "core/catalogue/SettingsKeys.h"

#include <algorithm>

namespace rh {

RecentFiles::RecentFiles(std::vector<std::string> files)
{
    // Loaded entries keep their order; empty paths and repeats are skipped, and entries beyond the
    // limit are dropped.
    for (const std::string& f : files) {
        if (!f.empty() && std::find(m_files.begin(), m_files.end(), f) == m_files.end()
            && static_cast<int>(m_files.size()) < kRecentFileCount)
            m_files.push_back(f);
    }
}

void RecentFiles::add(std::string_view path)
{
    if (path.empty())
        return;
    // Removing the path first moves an existing entry to the front instead of listing it twice;
    // the resize then drops the oldest entry.
    remove(path);
    m_files.insert(m_files.begin(), std::string(path));
    if (static_cast<int>(m_files.size()) > kRecentFileCount)
        m_files.resize(static_cast<size_t>(kRecentFileCount));
}

void RecentFiles::remove(std::string_view path)
{
    std::erase(m_files, std::string(path));
}

} // namespace rh
