#pragma once
// A hash of only the audio of a file, so that two files whose audio bytes are the same have
// the same key whatever their tags and names: the MPEG frames without any tag at either end,
// the sample data of a WAV or AIFF, FLAC's frames after its metadata blocks, the audio packets
// of an Ogg file (not the pages, so a comment header that moves them does not count) and the
// contents of an MP4 file's `mdat` boxes. Any other file is hashed whole.
#include <cstdint>
#include <string>
#include <string_view>

namespace rh {

enum class PayloadKind { Mpeg, Pcm, Flac, Ogg, Mp4, WholeFile };

struct AudioPayloadHash {
    std::string error;            // German; empty when the hash is valid
    PayloadKind kind = PayloadKind::WholeFile;
    uint64_t payloadBytes = 0;    // how many bytes went into the hash
    uint64_t hash = 0;            // XXH64 of those bytes
    std::string flacMd5;          // FLAC: STREAMINFO's MD5 of the decoded samples (32 hex digits), empty if unset

    bool ok() const { return error.empty(); }
    // Equal for two files exactly when their audio is the same, e.g. "mpeg:4180:9a0c…".
    std::string key() const;
};

enum class PayloadDepth {
    Full,       // the whole payload hashed
    FirstKey,   // FLAC: only STREAMINFO read (flacMd5 set, hash 0); other types as Full
};

// Reads the file front to back in large pieces; never more than a window in memory.
AudioPayloadHash audioPayloadHashOfFile(const std::string& nativePath, PayloadDepth depth = PayloadDepth::Full);
AudioPayloadHash audioPayloadHashOfBytes(std::string_view bytes, PayloadDepth depth = PayloadDepth::Full);

} // namespace rh
