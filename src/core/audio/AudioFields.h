#pragma once
// What a reader of an audio file delivers for one record: the technical data and the tag
// texts, named after the record fields they fill. Readers run in worker processes, so this
// is plain data that travels through a pipe (see encodeAudioFields).
#include <cstdint>
#include <string>

namespace rh {

struct AudioFields {
    // Technical data
    int32_t dateigroesse = -1;
    std::string version;
    std::string layer;
    int32_t bitRate = -1; // kbit/s
    int32_t vbr = 0;
    int32_t sampleRate = -1;
    std::string kanal;
    int32_t laenge = -1; // seconds
    int64_t modified = -1; // the file's modification time as the reader saw it, seconds since 1970

    // Tag texts
    std::string interpret;
    std::string titel;
    int32_t track = -1;
    std::string album;
    int32_t jahr = -1;
    std::string genre;
    std::string kommentar;
    std::string komponist;
    std::string kodiertVon;
    std::string origInterpret;
    std::string url;
    std::string rechtevermerk;

    // The program's own fields, from its private frame
    std::string suchbegriff;
    std::string bewertung;
    std::string tempo;
    std::string user1;
    std::string user2;
    std::string user3;
    std::string albumzusatz;
    std::string coInterpret;

    // Tag summary
    bool hasId3v1 = false;
    bool hasId3v2 = false;
    bool hasLyrics3 = false;

    bool operator==(const AudioFields&) const = default;
};

// The eight own fields in the order of the private frame's entries.
std::string* ownField(AudioFields& f, int entry);
const std::string* ownField(const AudioFields& f, int entry);

// A compact byte form for the pipe between a reader worker and the program.
std::string encodeAudioFields(const AudioFields& f);
bool decodeAudioFields(std::string_view bytes, AudioFields& out);

} // namespace rh
