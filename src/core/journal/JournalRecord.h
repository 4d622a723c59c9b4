#pragma once
// The records of one journal entry and their bytes on disk.
//
// An entry is one file of records, each framed as
//     "RHJ1"  u32 payload length  u32 CRC-32 of the payload  payload
// (little-endian). A reader takes records up to the first frame that is incomplete or whose
// checksum does not fit, and ignores the rest: a record cut off by a crash is never used, and
// since a file is touched only after its record was written, nothing is known half.
//
// Every file an operation touches gets an intent record (what is needed to put it back),
// written before the file is touched, and a done record afterwards (where the file is now and
// its identity). A tag replace keeps the old bytes before and after the unchanged middle of the
// file (the audio), so the same record can serve a writer that changes the file in place: the
// old bytes are durable before the first byte is overwritten.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

// What identifies one version of a file cheaply (stat).
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t mtimeNs = 0;
};
std::optional<FileIdentity> identityOf(const std::string& path);
// Same content by what a rename or a copy keeps: size and modification time.
bool sameSizeAndTime(const FileIdentity& a, const FileIdentity& b);
// The very same file: inode, size and modification time.
bool sameFileVersion(const FileIdentity& a, const FileIdentity& b);

enum class RecordType : uint8_t {
    Header = 1,
    Replace = 2, // a file's content replaced; the old bytes around an unchanged middle
    Move = 3,    // a rename, or a move (perhaps across file systems)
    NewFile = 4, // a copy or an encoder output
    Trash = 5,   // a file moved into the trash
    Restore = 6, // a file taken back out of the trash
    Done = 7,
    End = 8,
    NewFolder = 9, // a folder made for the files (taken away again when empty)
};

struct JournalHeader {
    int64_t time = 0;     // seconds since 1970
    std::string kind;     // German, as shown: "Tags schreiben", "Umbenennen" …
    std::string project;  // the project the rows belong to, or empty
    uint64_t undoes = 0;  // the entry this one undoes, or 0
};

struct JournalRecord {
    RecordType type = RecordType::Header;
    uint32_t index = 0; // the file's number within the entry (intent and done records)
    JournalHeader header;
    // Replace: `path`; the old file's size and its bytes before and after the middle; the new
    // file's size, the sizes of its parts around the same middle and their checksum.
    // Move: `path` -> `target`, `identity` of the file before. NewFile: `target` planned,
    // `path` the source (empty for an encoder). Trash: `path`, `identity`. Restore: `target`
    // (in the trash) -> `path`, `extra` the info file.
    std::string path;
    std::string target;
    std::string extra;
    FileIdentity identity;
    uint64_t oldSize = 0;
    std::string oldHead;
    std::string oldTail;
    uint64_t newSize = 0;
    uint64_t newHeadSize = 0;
    uint64_t newTailSize = 0;
    uint64_t newPartsHash = 0;
    bool acrossFileSystems = false; // Move
    // Done: `path` where the file is now, `identity` of it, `extra` a trash info file.
    // End: `index` the number of files.
};

// A record's frame as written to the entry's file.
std::string frameRecord(const JournalRecord& record);
// The records of an entry's bytes, up to the first damaged or incomplete frame.
std::vector<JournalRecord> parseRecords(std::string_view bytes);

// The hash the journal keeps of a file's parts (64 bits: two different checksums).
uint64_t partsHash(std::string_view head, std::string_view tail);

} // namespace rh
