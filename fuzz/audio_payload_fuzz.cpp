// libFuzzer target: the audio payload hash (tags, WAV/AIFF chunks, FLAC metadata, Ogg pages,
// MP4 boxes) on arbitrary bytes.
#include "core/audio/AudioPayloadHash.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto first = rh::audioPayloadHashOfBytes(bytes);
    // The payload lies inside the input, and the same bytes always give the same key.
    if (first.ok() && first.payloadBytes > size)
        __builtin_trap();
    if (rh::audioPayloadHashOfBytes(bytes).key() != first.key())
        __builtin_trap();
    rh::audioPayloadHashOfBytes(bytes, rh::PayloadDepth::FirstKey);
    return 0;
}
