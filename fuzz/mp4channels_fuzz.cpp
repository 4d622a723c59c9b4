// libFuzzer target: the AAC channel count from an MP4 box tree of arbitrary bytes.
#include "core/audio/Mp4AacChannels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const rh::ReadAt read = [data, size](uint64_t offset, size_t length) {
        if (offset >= size)
            return std::vector<uint8_t> {};
        const size_t n = static_cast<size_t>(std::min<uint64_t>(length, size - offset));
        return std::vector<uint8_t>(data + offset, data + offset + n);
    };
    const auto channels = rh::mp4AacChannels(read, size);
    if (channels && (*channels < 1 || *channels > 24))
        __builtin_trap();
    return 0;
}
