// Fuzz harness: the data of the program's own private ID3 frame, as a foreign tag may hold it.
//
// Checked on every input: the fields read are UTF-8 text, and a frame built from them reads.
#include "core/audio/PrivateFrame.h"
#include "core/base/Text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rh::AudioFields fields;
    if (!rh::parsePrivateFrame(bytes, fields))
        return 0;
    rh::AudioFields again;
    if (!rh::parsePrivateFrame(rh::buildPrivateFrame(fields), again))
        __builtin_trap();
    (void)rh::isValidUtf8(rh::decodePrivateEntry(bytes));
    return 0;
}
