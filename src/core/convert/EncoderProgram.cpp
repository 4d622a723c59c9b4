/*
 * Resolves the encoder's path. A configured path is accepted only if it is an executable regular
 * file. Otherwise the first absolute PATH folder that holds an executable "lame" is used. Every
 * failure comes back as a German message in `error`.
 */
#include "core/convert/EncoderProgram.h"

#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"

#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {

namespace {

bool isExecutableFile(const std::string& path)
{
    struct stat st {};
    // stat follows symbolic links, so a link to an executable counts; a directory fails S_ISREG
    // even when it has X_OK.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

EncoderProgram findEncoderProgram(const std::string& configured, const std::string& searchPath)
{
    EncoderProgram program;
    if (!configured.empty()) {
        if (isExecutableFile(configured))
            program.path = configured;
        else
            program.error = "Das MP3-Kodierprogramm \"" + configured
                            + "\" (Einstellung MP3_Encoder/Programm) ist keine ausführbare Datei.";
        return program;
    }
    std::string_view rest = searchPath;
    while (true) {
        const size_t colon = rest.find(':');
        std::string folder(rest.substr(0, colon));
        // An empty PATH entry becomes "." and the front() == '/' test then skips it like any
        // relative entry, so "/usr/bin::bin" checks only /usr/bin/lame.
        if (folder.empty())
            folder = ".";
        const std::string candidate = folder + "/lame";
        if (folder.front() == '/' && isExecutableFile(candidate)) {
            program.path = candidate;
            return program;
        }
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    program.error = "Das MP3-Kodierprogramm \"lame\" wurde nicht gefunden. Bitte das Paket \"lame\" installieren "
                    "oder den Pfad des Programms in der Einstellung MP3_Encoder/Programm angeben.";
    return program;
}

EncoderProgram findEncoderProgram()
{
    const char* path = std::getenv("PATH");
    // An unset PATH becomes an empty search path, which yields the not-found message.
    return findEncoderProgram(settings().get(key::kMp3EncoderProgramm), path ? path : "");
}

} // namespace rh
