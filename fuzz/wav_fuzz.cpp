// libFuzzer target: the WAV header reader on arbitrary bytes.
#include "core/audio/Util_WAV.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WavInfo info;
    if (CUtil_WAV::read(data, size, info) && info.dataBytes > size)
        __builtin_trap(); // the audio counted must lie inside the input
    return 0;
}
