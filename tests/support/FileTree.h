#pragma once
// Everything below a folder, to show that an operation left a tree alone or what it changed:
// relative path → "<dir>", or the file's content, size and modification time (to the
// nanosecond).
#include "support/TempDir.h"

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>

namespace rhtest {

using FileTree = std::map<std::string, std::string>;

inline FileTree fileTreeOf(const std::string& folder)
{
    FileTree tree;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        const std::string rel = std::filesystem::relative(e.path(), folder).string();
        tree[rel] = e.is_directory() ? "<dir>"
                                     : readFile(e.path().string()) + "|" + std::to_string(st.st_size) + "|"
                                           + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return tree;
}

} // namespace rhtest
