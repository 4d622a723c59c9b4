/*
 * Chooses a decoder command by the source's upper-cased extension, and finds a program's full path
 * by searching the folders in PATH.
 */
#include "core/convert/DecoderCommand.h"

#include "core/base/PathText.h"
#include "core/base/Text.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {

std::optional<DecoderCommand> decoderCommandFor(std::string_view sourcePath)
{
    const std::string ext = toUpperCodePage(SplitPath::of(sourcePath).ext);
    // Only the extension decides: "Live.Flac" and "live.FLAC" both get flac, and each command
    // reads the source from standard input.
    if (ext == ".FLAC")
        return DecoderCommand {"flac", {"-d", "-c", "-s", "-"}, "flac"};
    if (ext == ".OGG" || ext == ".OGA")
        return DecoderCommand {"oggdec", {"-Q", "-o", "-", "-"}, "vorbis-tools"};
    if (ext == ".OPUS")
        return DecoderCommand {"opusdec", {"--quiet", "--force-wav", "-", "-"}, "opus-tools"};
    return std::nullopt;
}

std::string programOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    // Walks PATH entry by entry; empty or relative entries are skipped, so the current directory
    // is never searched.
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        if (!folder.empty() && folder.front() == '/') {
            const std::string candidate = folder + "/" + name;
            struct stat st {};
            // The first regular, executable file in PATH order wins; a directory or a file without
            // execute permission is passed over.
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        // The last entry has no colon after it.
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    // Unset or empty PATH, or no match, gives an empty string, which startDecoder reports as not
    // found.
    return {};
}

} // namespace rh
