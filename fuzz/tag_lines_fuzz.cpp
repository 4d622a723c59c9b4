// Fuzz harness: the track list of "Tag-Datei einlesen", a text file the user picks.
//
// Checked on every input: every line is non-empty UTF-8 text without line ends and without
// blanks at its ends.
#include "core/base/Text.h"
#include "core/editing/TagLineImport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : rh::tagLinesOf(bytes))
        if (line.empty() || !rh::isValidUtf8(line) || line.find_first_of("\r\n") != std::string::npos ||
            line != rh::trimmed(line))
            __builtin_trap();
    return 0;
}
