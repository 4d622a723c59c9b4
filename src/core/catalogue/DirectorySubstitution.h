#pragma once
// The project's directory substitution and the one way from a stored path to a file on disk.
// Every access to an audio file (tags, refresh, existence and date tests, delete, copy, move,
// rename, export, playlists, playback, pictures, lyrics, clipboard and drag formats) goes
// through resolveAudioPath; the record keeps the path as stored.
#include "core/catalogue/ProjektData.h"

#include <optional>
#include <string>
#include <string_view>

// Where a substitution put the new prefix into a path: bytes [begin, end).
struct SubstitutedPrefix {
    size_t begin = 0;
    size_t end = 0;
};

// Replaces, in place, the first occurrence of the old prefix of the first active entry
// whose old prefix occurs anywhere in the path (compared in the code page's upper case) by
// its new prefix. Entries with an empty old prefix are skipped; at most one substitution is
// made. Returns where the new prefix went, or nothing when no substitution was made.
std::optional<SubstitutedPrefix> substituteDirectory(const CProjektData& parameters, std::string& path);

// The stored path as a native path of this system: the substitution first, then the
// separators made native. Each part keeps the style it came with: the new prefix its own (a
// folder here, "/home/me/A\B", is taken as it is), the rest of the path that of the stored
// path ("\" is a separator only in a path stored the Windows way). See docs/paths.md.
std::string resolveAudioPath(const CProjektData& parameters, std::string_view storedPath);
