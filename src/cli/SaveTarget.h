#pragma once
// Where a command that changes a project saves it: in place, or to the file of "-o AUS.rhof".
//
//   rhcli::SaveTarget target;
//   if (!target.take(args))            // takes "-o AUS.rhof" out of args
//       return 1;
//   ...
//   return target.save(doc, path);     // 0, or 1 after printing why the save failed
#include "cli/Command.h"

#include <span>
#include <string>

class CListData;

namespace rh {
class CRillenhofDoc;
}

namespace rhcli {

class SaveTarget {
public:
    static constexpr const char* kUsage = "[-o AUS.rhof]";

    // Takes "-o AUS.rhof" out of `args`; false after printing the reason (no file name, or
    // -o given twice).
    bool take(Args& args);

    // The file the project goes to: the -o file, else `inputPath`.
    std::string pathFor(const std::string& inputPath) const { return m_out.empty() ? inputPath : m_out; }

    // Saves the whole project (every record, the stored marks as they are) atomically; the
    // exit code: 0, or 1 after printing the reason (the old file is then unchanged).
    int save(rh::CRillenhofDoc& doc, const std::string& inputPath) const;
    // The same with the records in a new order (`records` holds every record once).
    int saveInOrder(rh::CRillenhofDoc& doc, const std::string& inputPath, std::span<CListData* const> records) const;

private:
    std::string m_out;
};

} // namespace rhcli
