#pragma once
// Pairs the rows whose file is gone with the files no row names: a row follows a file only
// when the pairing is certain.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CListData;

namespace rh {

class FileIdentity;

struct GoneRow {
    const CListData* record = nullptr;
    std::string oldPath;  // native path the row named
    int64_t modified = 0; // recorded, seconds since 1970; -1 when the row has no valid date
};

struct UnclaimedFile {
    std::string path;
    uint64_t size = 0;
    int64_t modified = 0;
};

// For each gone row the index of the file it follows, or nothing.
//
// A file is a candidate for a row when it has the row's recorded size. When the payload hash of
// the row's file is known (recordedHash), the candidates of the same payload hash are the file.
// Otherwise the recorded modification time stands in (a move or a rename keeps it), and where
// that leaves a row with several files or a file with several rows, what the files say when
// read (tags and technical data, fileContentKey) must agree with the row as well. A row
// follows a file when it is the row's only file and the row the file's only row (a copy made
// without keeping the time is no candidate; one that kept it leaves the pairing open). Payload
// hashes are computed, and files read, only for the candidates.
std::vector<std::optional<size_t>> matchMovedFiles(const std::vector<GoneRow>& gone,
                                                   const std::vector<UnclaimedFile>& files, FileIdentity& identity,
                                                   const std::function<bool()>& stop = {});

} // namespace rh
