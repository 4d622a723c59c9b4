// Fuzz harness: the answers of a reader worker. A worker reads foreign files with id3lib and
// TagLib and may be damaged by one: the program takes nothing it answers on trust.
//
// Checked on every input, for every kind of answer (and for a request, which a worker
// decodes): decoding never crashes, and what decoded encodes and decodes again to the same bytes.
#include "core/audio/ReaderProtocol.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (int op = 1; op <= static_cast<int>(rh::ReaderOp::Mp3Layout); ++op) {
        const auto kind = static_cast<rh::ReaderOp>(op);
        rh::ReaderAnswer answer;
        if (!rh::decodeAnswer(kind, bytes, answer))
            continue;
        const std::string encoded = rh::encodeAnswer(kind, answer);
        rh::ReaderAnswer again;
        if (!rh::decodeAnswer(kind, encoded, again) || rh::encodeAnswer(kind, again) != encoded)
            __builtin_trap();
    }

    rh::ReaderRequest request;
    if (rh::decodeRequest(bytes, request)) {
        rh::ReaderRequest again;
        const std::string encoded = rh::encodeRequest(request);
        if (!rh::decodeRequest(encoded, again) || rh::encodeRequest(again) != encoded)
            __builtin_trap();
    }
    return 0;
}
