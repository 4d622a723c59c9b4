#pragma once
// The recent-file list of the "Datei" menu: the last opened or saved projects, newest first,
// at most 15 (kRecentFileCount), each path once.
#include <string>
#include <string_view>
#include <vector>

namespace rh {

class RecentFiles {
public:
    explicit RecentFiles(std::vector<std::string> files = {});

    // Puts the path first (moving it up when it is there already).
    void add(std::string_view path);
    void remove(std::string_view path);
    const std::vector<std::string>& files() const { return m_files; }

private:
    std::vector<std::string> m_files;
};

} // namespace rh
