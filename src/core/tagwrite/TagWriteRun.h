#pragma once
// Writing tags into the files of many rows (the tags and lyrics dialogs, the command line).
// Only rows whose files a tag write takes (MP3, FLAC, Ogg Vorbis, Opus, M4A by the name's
// extension: isTagWritableName of FileTagWrite.h) are written; the others are passed over.
// Each written record takes the new file's size and date from the file itself and the current
// time as list date; a file that could not be written (missing, read-only, no MPEG audio,
// failed check) goes into the failure list and its record stays as it was.
#include "core/fileops/FailedFile.h"
#include "core/tagwrite/TagWriteRequest.h"

#include <functional>
#include <vector>

class CListData;
class CProjektData;

namespace rh {

class ProgressPort;
class ReaderPool;

struct TagWriteSummary {
    int written = 0;
    int passedOver = 0;             // rows of files that take no tags
    std::vector<FailedFile> failed; // native paths
    bool cancelled = false;
};

using RequestOf = std::function<TagWriteRequest(const CListData&)>;

// Progress and the confirmed cancel test run after every row; a stop leaves the rows done
// written and the others untouched. Longer runs write several files side by side (each
// writer with a worker of its own, started from `pool`'s program); the records, `onRow` and
// the failure list still follow the rows' order, and the rows a writer had in hand at a stop
// are finished and taken in. `onRow` is told of every written-to row after its write.
TagWriteSummary writeTagsOfRows(const std::vector<CListData*>& rows, const CProjektData& params,
                                const RequestOf& requestOf, ReaderPool& pool, ProgressPort& progress,
                                const std::function<void(const CListData&, bool ok)>& onRow = {});

// True for a file name ending in ".mp3", case ignored.
bool isMp3Name(std::string_view path);

// The failure list's title: "Die folgenden Dateien konnten nicht geschrieben werden."
constexpr int kTagWriteFailuresTitle = 357;

} // namespace rh
