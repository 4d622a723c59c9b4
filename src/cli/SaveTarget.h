#pragma once
// Where a command that changes a project saves it: in place, or to the file of "-o AUS.rhof"
// (an existing file other than the project itself only with --ueberschreiben).
//
//   rhcli::SaveTarget target;
//   if (!target.take(args))            // takes "-o AUS.rhof" and "--ueberschreiben" out of args
//       return 1;
//   if (!target.mayWrite(path))        // before anything changes: -o names a file to keep
//       return 1;
//   ... open the document ...
//   target.remember(doc);              // what it holds before the command works
//   ...
//   return target.save(doc, path);     // 0, 3 (saved beside, see below) or 1 after printing why
//
// A save in place writes nothing when the command changed nothing, so the file stays byte for
// byte as it was. When another program saved the project while the command ran, the save in
// place does not replace that: the result goes to a new name beside it (said on stderr, exit 3).
#include "cli/Command.h"
#include "core/catalogue/ProjectFileStamp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

class CListData;

namespace rh {
class CRillenhofDoc;
}

namespace rhcli {

// The exit code of a command whose project was saved under a new name beside the old one.
inline constexpr int kExitSavedBeside = 3;

// Writes the project to `path`, the file it was read from (`loaded`: its stamp before reading),
// unless another program saved that file meanwhile: then to a new name beside it, with a note
// on stderr. `write(p)` writes the project to p and returns the reason when that failed. The
// exit code: 0, kExitSavedBeside, or 1 after printing the reason.
int saveProjectInPlace(const std::string& path, const rh::ProjectFileStamp& loaded,
                       const std::function<std::optional<std::string>(const std::string&)>& write);

class SaveTarget {
public:
    static constexpr const char* kUsage = "[-o AUS.rhof [--ueberschreiben]]";

    // Takes "-o AUS.rhof" and "--ueberschreiben" out of `args`; false after printing the reason
    // (no file name, or -o given twice).
    bool take(Args& args);

    // False after printing why the -o file may not be written: it exists, is not the project
    // `inputPath` itself, and --ueberschreiben is missing; or it is a folder.
    bool mayWrite(const std::string& inputPath) const;

    // Notes what the opened project holds, in stored order, before the command works on it.
    void remember(const rh::CRillenhofDoc& doc);

    // Saves the whole project (every record, the stored marks as they are) atomically; the exit
    // code (see above; after a failure the old file is unchanged).
    int save(rh::CRillenhofDoc& doc, const std::string& inputPath) const;
    // The same with the records in a new order (`records` holds every record once).
    int saveInOrder(rh::CRillenhofDoc& doc, const std::string& inputPath, std::span<CListData* const> records) const;

private:
    bool inPlace(const std::string& inputPath) const;
    int saveWith(const rh::CRillenhofDoc& doc, const std::string& inputPath, std::span<CListData* const> records,
                 const std::function<std::optional<std::string>(const std::string&)>& write) const;

    std::string m_out;
    bool m_overwrite = false;
    std::optional<uint64_t> m_before;
};

} // namespace rhcli
