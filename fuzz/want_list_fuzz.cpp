// Fuzz harness: the want list of the CSV search, a file the user picks.
//
// Checked on every input: every field is UTF-8 text without line ends (blanks inside double
// quotes stay, at the ends too), and the character cut used by the search ends on a character
// boundary.
#include "core/base/Text.h"
#include "core/search/WantList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const rh::WantEntry& e : rh::parseWantList(bytes)) {
        for (const std::string* field : {&e.number, &e.artist, &e.title}) {
            if (!rh::isValidUtf8(*field) || field->find_first_of("\r\n") != std::string::npos)
                __builtin_trap();
            for (int count : {0, 1, 3, 40})
                if (!rh::isValidUtf8(rh::firstCharacters(*field, count)))
                    __builtin_trap();
        }
    }
    return 0;
}
