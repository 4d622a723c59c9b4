#pragma once
// Which trash folder of the freedesktop.org trash a file goes to: the user's home trash
// ($XDG_DATA_HOME/Trash) for a file on the file system of the user's data folder, else the
// trash at the top of the file system the file lives on ($topdir/.Trash/$uid where the
// administrator made $topdir/.Trash, else $topdir/.Trash-$uid).
#include <cstdint>
#include <optional>
#include <string>

namespace rh {

struct TrashPlace {
    std::string folder;   // the trash folder, which holds files/ and info/ (made when missing)
    std::string original; // the file's path as the info file names it (bytes, not escaped):
                          // absolute, or relative to the top folder for a top-folder trash
};

// The trash for a file (native path) on the file system `device`. Creates the user's data
// folder and the trash folder when they are missing. Nothing, with `error` set to an errno,
// when no trash can be had.
std::optional<TrashPlace> trashPlaceFor(const std::string& nativePath, uint64_t device, int& error);

} // namespace rh
