#pragma once
// The one path by which a tag write replaces a user's file, whatever its format. The old
// file is read whole (a mapping would die if another program shortened it meanwhile); the
// builder makes the new content from those bytes; the new file is written beside the old
// one, flushed to the disk, checked by name, and takes the old file's name by one rename
// only when the check passed and the old file did not change in the meantime. Any failure
// before that leaves the old file byte for byte as it was and removes the temporary file.
//
// - A symbolic link stays a link; the file it points to is replaced.
// - Mode and, where allowed, owner and group are kept (AtomicFile.h).
// - A file without write permission (for root too: no write bit at all) is refused.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct TagWriteOutcome {
    bool ok = false;
    std::string reason; // German, for the error list, when it failed
    int64_t fileSize = 0;       // of the written file (stat)
    int64_t modificationTime = 0; // seconds since 1970 (stat)
};

// What a builder makes of the old bytes.
struct NewContent {
    std::string refusal;  // not empty: nothing is written, this is the reason (German)
    bool unchanged = false; // the file already holds what was asked: nothing is written, ok
    // The new file's bytes in order; they may point into the old bytes or into storage the
    // builder keeps alive until the replacement is over.
    std::vector<std::string_view> pieces;
};

using ContentBuilder = std::function<NewContent(std::string_view old)>;
// Reads the written (not yet renamed) file by its name; false refuses the replacement.
using WrittenCheck = std::function<bool(const std::string& writtenPath)>;

TagWriteOutcome replaceFileContent(const std::string& nativePath, const ContentBuilder& build,
                                   const WrittenCheck& check);

// A failed outcome with this reason.
TagWriteOutcome failedWrite(std::string reason);

inline constexpr const char* kVerifyFailedText = "Die geschriebene Datei stimmt nicht mit den Audiodaten überein; "
                                                 "die Originaldatei ist unverändert";
inline constexpr const char* kChangedMeanwhileText =
    "Die Datei wurde während des Schreibens von einem anderen Programm geändert";

} // namespace rh
