#pragma once
// Requests and answers between the program and its reader workers. Every read of a foreign
// file format (id3lib, TagLib) happens in a worker process, so that a broken file in a user's
// collection can crash or hang only that worker, never the program.
//
// A new kind of request: a `ReaderOp` value; what it carries beyond path/index/flag goes into
// `data` (encode it with WireWriter); its answer fields into ReaderAnswer, encoded and decoded
// in the op's case of encodeAnswer/decodeAnswer; the work in executeRequest. The pool needs no
// change: it matches answers to requests by their sequence number whatever the op.
#include "core/audio/AudioFields.h"
#include "core/audio/AudioFingerprint.h"
#include "core/audio/TagDump.h"
#include "core/audio/TagView.h"
#include "core/audio/Util_MP3.h"
#include "core/tagwrite/TagRender.h"

#include <optional>
#include <string>

namespace rh {

enum class ReaderOp : uint8_t {
    Mp3Record = 1,  // → AudioFields, or failure; flag: correct the texts through TagLib
    Mp3Summary = 2, // → TagSummary
    Mp3Picture = 3, // (index, testOnly) → EmbeddedPicture, or none
    Mp3Lyrics = 4,  // → text
    Ping = 5,       // → nothing; tells that the worker runs
    TagDump = 6,    // → every frame and field of the tag
    ShellRecord = 7, // WMA, M4A → the delivered values in AudioFields (ok: anything delivered)
    RenderTag = 8,   // (data: TagWriteRequest) → the new ID3v2 tag and the file's layout
    Mp3Layout = 9,   // → where the tag, the audio and the tags at the end lie
    Fingerprint = 10, // any audio type → the acoustic fingerprint (decoded with FFmpeg)
    FormatRecord = 11, // FLAC, Ogg Vorbis, Opus, AIFF → AudioFields, or failure
};
// Mp3Summary, Mp3Picture, Mp3Lyrics and TagDump answer for FLAC, Ogg Vorbis, Opus and AIFF
// files too (see FormatFiles.h): comments count as frames.

struct ReaderRequest {
    ReaderOp op = ReaderOp::Ping;
    std::string path; // native path
    int32_t index = 0;
    bool flag = false;
    std::string data = {}; // what the op needs beyond the above
};

std::string encodeRequest(const ReaderRequest& r);
bool decodeRequest(std::string_view bytes, ReaderRequest& out);

// What a worker answers; `ok` is false when the file could not be read.
struct ReaderAnswer {
    bool ok = false;
    AudioFields fields;
    TagSummary summary;
    EmbeddedPicture picture;
    std::string text;
    TagDump dump;
    TagRendering rendering; // RenderTag; Mp3Layout fills only its layout
    AudioFingerprint fingerprint;
};

std::string encodeAnswer(ReaderOp op, const ReaderAnswer& a);
bool decodeAnswer(ReaderOp op, std::string_view bytes, ReaderAnswer& out);

// Carries out a request in this process (what a worker does with each request it gets).
ReaderAnswer executeRequest(const ReaderRequest& r);

} // namespace rh
