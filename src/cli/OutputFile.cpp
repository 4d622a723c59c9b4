/*
 * Decides whether a command may write its output file: a path naming a folder is refused, and so
 * is an existing file unless overwrite is set, each time after printing the reason through fail.
 */
#include "cli/OutputFile.h"

#include "cli/Command.h"
#include "core/base/Format.h"

#include <filesystem>

namespace rhcli {

bool mayWriteOutputFile(const std::string& path, bool overwrite)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        fail(rh::format("%s ist ein Verzeichnis.", path));
        return false;
    }
    if (std::filesystem::exists(status) && !overwrite) {
        fail(rh::format("Datei: %s ist bereits vorhanden (--ueberschreiben ersetzt sie).", path));
        return false;
    }
    return true;
}

} // namespace rhcli
