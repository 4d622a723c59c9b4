// Fuzz harness: the settings file, which the user may edit or bring from elsewhere.
//
// Checked on every input:
//  - after one save, saving what was loaded gives the same bytes;
//  - a value written (here a file name of any bytes) reads back with the same bytes after a
//    save and a load, and the values that were there before read as they did.
#include "core/base/Text.h"
#include "core/catalogue/IniDocument.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string saved = rh::IniDocument::parse(bytes).render();
    if (rh::IniDocument::parse(saved).render() != saved)
        __builtin_trap();

    // The last bytes of the input as the value of a key, as a written value looks: no line
    // breaks, no blanks at the ends.
    std::string value(bytes.substr(size - std::min<size_t>(size, 24)));
    for (char& c : value)
        if (c == '\r' || c == '\n')
            c = ' ';
    value = rh::trimmed(value);

    rh::IniDocument doc = rh::IniDocument::parse(saved);
    const auto before = doc.value("Rillenhof", "Version");
    doc.setValue("Recent File List", "File1", value);
    const rh::IniDocument reread = rh::IniDocument::parse(doc.render());
    if (reread.value("Recent File List", "File1") != value || reread.value("Rillenhof", "Version") != before)
        __builtin_trap();
    return 0;
}
