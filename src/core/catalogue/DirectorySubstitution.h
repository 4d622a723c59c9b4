#pragma once
// The project's directory substitution and the one way from a stored path to a file on disk.
// Every access to an audio file (tags, refresh, existence and date tests, delete, copy, move,
// rename, export, playlists, playback, pictures, lyrics, clipboard and drag formats) goes
// through resolveAudioPath; the record keeps the path as stored.
#include "core/catalogue/ProjektData.h"

#include <string>
#include <string_view>

// Replaces, in place, the first occurrence of the old prefix of the first active entry
// whose old prefix occurs anywhere in the path (compared in the code page's upper case) by
// its new prefix. Entries with an empty old prefix are skipped; at most one substitution is
// made. Returns whether one was made.
bool applyDirectorySubstitution(const CProjektData& parameters, std::string& path);

// The stored path as a native path of this system: the substitution first, then the
// separators made native (rh::nativePath).
std::string resolveAudioPath(const CProjektData& parameters, std::string_view storedPath);
