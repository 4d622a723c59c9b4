#pragma once
// Makes catalogue records from audio files: the directory data of every file, and by its
// extension the technical data and tags (MP3 through id3lib, WMA and M4A through TagLib, both
// in reader workers; WAV through our own RIFF reader; MIDI by name only).
#include "core/audio/ReaderPool.h"
#include "core/base/DateTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CListData;

namespace rh {

struct AudioFields;

// What the directory says of a file, when the caller knows it already (a scan).
struct FileFacts {
    DateTime modified;
    int32_t size = -1;
    // False when the walk that found the file did not look them up (a scan): the worker that
    // reads an MP3 file tells them, and they are looked up before any other file is read.
    bool known = true;
};

struct FileJob {
    std::string storedPath; // the path as the record keeps it
    std::string nativePath; // after directory substitution, for reading
    std::optional<FileFacts> facts;
};

// The directory data of a file: modification time (local) and the low 32 bits of its size.
std::optional<FileFacts> fileFactsOf(const std::string& nativePath);

// Copies what a reader delivered into a record (the size only when the reader gave one).
void applyAudioFields(const AudioFields& fields, CListData& record);

class AudioRecordReader {
public:
    // shellCorrection: setting Allgemein/SHELL, the MP3 texts corrected through TagLib.
    AudioRecordReader(ReaderPool& pool, bool shellCorrection);

    // The record of one file; nothing when the file is unreadable (a WAV or MP3 file the
    // readers refuse, or a worker that crashed on it).
    std::unique_ptr<CListData> read(const FileJob& job);

    // Many files over all workers; `onRecord` runs on this thread in order of completion.
    using RecordFn = std::function<void(size_t index, std::unique_ptr<CListData> record)>;
    void readMany(const std::vector<FileJob>& jobs, const RecordFn& onRecord,
                  const std::function<bool()>& shouldStop = {});

private:
    ReaderPool& m_pool;
    bool m_shellCorrection;
};

} // namespace rh
