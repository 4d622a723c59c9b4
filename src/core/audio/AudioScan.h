#pragma once
// Finding audio files on disk: the scan of a folder tree ("Einlesen von Audiodateien"), its
// comparison with the project, and the expansion of paths dropped on the list.
#include "core/audio/AudioRecordReader.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class CListData;
class CProjektData;

namespace rh {

class ProgressPort;

struct FileTypeChoice {
    bool wav = true, mp3 = true, midi = true, wma = true, m4a = true;
    bool flac = true, ogg = true, opus = true, aiff = true;
};

// ".WAV", ".MP3", ".MIDI" and ".MID", ".WMA", ".M4A", ".FLAC", ".OGG" and ".OGA", ".OPUS",
// ".AIF" (which takes ".AIFF" too) for the chosen types, in that order.
std::vector<std::string> scanExtensions(const FileTypeChoice& types);

// Whether a file name's extension (from its last dot) begins with one of the list entries,
// case ignored: ".mp3x" matches ".MP3". A name without a dot never matches.
bool scanMatches(std::string_view fileName, const std::vector<std::string>& extensions);

struct ScanEntry {
    std::string path; // native path as found
    FileFacts facts;  // left to the reading of the file (not known after the walk)
};

// Walks a folder (subfolders where they are met, with `recurse`) and collects the files whose
// extension matches. `onFound(count)` is called after each file; the walk stops when
// `cancel` reports ESC, keeping what was found.
std::vector<ScanEntry> scanFolder(const std::string& folder, bool recurse, const std::vector<std::string>& extensions,
                                  ProgressPort* cancel = nullptr, const std::function<void(size_t)>& onFound = {});

// The substituted, native paths of all records of a project. A scanned file is in the project
// when its path equals one of them byte for byte ("Song.mp3" and "song.mp3" are two files).
std::unordered_set<std::string> projectPathKeys(const std::vector<const CListData*>& records, const CProjektData& parameters);

// A scan entry as the dialog lists it: selected when its file is not yet in the project.
struct ScanRow {
    size_t entry;
    bool selected;
};
std::vector<ScanRow> compareWithProject(const std::vector<ScanEntry>& entries,
                                        const std::unordered_set<std::string>& projectKeys, bool onlyNew);

// Turns dropped files and folders into audio files (and ".RHOF" projects) of the enabled types;
// folders are searched with their subfolders. Anything else is skipped.
std::vector<std::string> expandDroppedPaths(const std::vector<std::string>& paths, const FileTypeChoice& types,
                                            ProgressPort* cancel = nullptr);

} // namespace rh
