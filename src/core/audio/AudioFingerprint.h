#pragma once
// The acoustic fingerprint of a file: Chromaprint's raw items (one 32-bit value for about
// an eighth of a second of sound) over the first two minutes, decoded with FFmpeg. Made in a
// reader worker (ReaderOp::Fingerprint): the decoders read foreign bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace rh {

struct AudioFingerprint {
    std::vector<uint32_t> items;
    int32_t durationMs = 0; // of the whole file, as far as the container tells (0: unknown)
    std::string error;      // German; empty when the fingerprint is valid

    bool ok() const { return error.empty(); }
};

// Seconds of sound at the start of a file that the fingerprint covers (what fpcalc takes too).
inline constexpr int kFingerprintSeconds = 120;

// Decodes the file and fingerprints it, in this process.
AudioFingerprint fingerprintFile(const std::string& nativePath);

// The items as bytes (little-endian) and back; for the worker protocol and the cache.
std::string encodeFingerprintItems(const std::vector<uint32_t>& items);
std::vector<uint32_t> decodeFingerprintItems(std::string_view bytes);

} // namespace rh
