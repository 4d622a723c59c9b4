/*
 * Takes stat snapshots of a project file so that a later save can tell whether another program
 * replaced or rewrote it. It also builds a free conflict name beside the file and formats the
 * question put to the user.
 */
#include "core/catalogue/ProjectFileStamp.h"

#include "core/base/Format.h"
#include "core/base/PathText.h"

#include <sys/stat.h>

namespace rh {

ProjectFileStamp ProjectFileStamp::of(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    ProjectFileStamp s;
    s.exists = true;
    s.device = static_cast<uint64_t>(st.st_dev);
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.size = static_cast<uint64_t>(st.st_size);
    // Times are folded into nanoseconds since the epoch: 5 seconds and 250 ns give 5000000250.
    s.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changedNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

bool changedSince(const std::string& path, const ProjectFileStamp& loaded)
{
    const ProjectFileStamp now = ProjectFileStamp::of(path);
    // A missing file counts as unchanged, so a save after a deletion goes ahead.
    return now.exists && now != loaded;
}

std::string conflictSavePath(const std::string& path, std::time_t now)
{
    std::tm local {};
    ::localtime_r(&now, &local);
    char when[32] = {};
    std::strftime(when, sizeof when, "%Y-%m-%d %H-%M-%S", &local);
    const SplitPath parts = SplitPath::of(path);
    const std::string ext = parts.ext.empty() ? ".rhof" : parts.ext;
    // Tries the bare timestamp first, then appends 2, 3 and so on until lstat finds no entry; a
    // dangling symlink therefore counts as taken.
    for (int n = 1;; ++n) {
        const std::string suffix = n == 1 ? std::string(when) : format("%s %d", std::string(when), n);
        const std::string candidate = parts.folder() + parts.name + " (Rillenhof-Konflikt " + suffix + ")" + ext;
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0)
            return candidate;
    }
}

std::string projectChangedQuestion(const std::string& path)
{
    return format("Die Projektdatei „%s“ wurde inzwischen von einem anderen Programm gespeichert.\n"
                  "Speichern würde dessen Änderungen überschreiben.\n\n"
                  "Soll das Projekt unter einem anderen Namen gespeichert werden?",
                  path);
}

} // namespace rh
