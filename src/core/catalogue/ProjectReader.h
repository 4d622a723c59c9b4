#pragma once
// Reading a project file (or the dragged record stream, which has the same layout) into
// new records. Nothing the caller holds is touched: a file that cannot be read gives an
// error and no records, so the open project stays as it was.
#include "core/base/Ports.h"
#include "core/catalogue/ArchiveError.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rh {

enum class ProjectReadMode {
    Replace, // opening: the file's parameters replace the project's
    // Merging a file or a drop: every record gets sort number -1 and the source name (also
    // those read after a cancel, so a later sub-project save still finds them), and the
    // marked bit unless it was read after a cancel.
    Merge,
};

struct ProjectReadOptions {
    ProjectReadMode mode = ProjectReadMode::Replace;
    std::string sourceName; // merge: stored as projektdatei() of every record
    std::chrono::milliseconds progressInterval {1000};
};

struct ProjectReadResult {
    enum class Status { Ok, CannotOpen, WrongVersion, Damaged };

    Status status = Status::Ok;
    std::string message; // German text for the user; empty when ok
    ArchiveError error = ArchiveError::None;
    size_t errorOffset = 0;

    int version = 0;     // the version line
    CProjektData params; // empty for version 1
    std::vector<std::unique_ptr<CListData>> records;
    // Records from this index on were read after the user asked to cancel: they are added
    // to the project as not displayed. Equals records.size() when nobody cancelled.
    size_t hiddenFrom = 0;

    bool ok() const { return status == Status::Ok; }
};

// Reads project data from memory. Progress: string 307 with the record count of the file;
// the cancel test and progress run at most once per options.progressInterval.
ProjectReadResult readProject(const uint8_t* data, size_t size, const ProjectReadOptions& options,
                              ProgressPort& progress);

// Reads the project file at a native path.
ProjectReadResult readProjectFile(const std::string& path, const ProjectReadOptions& options,
                                  ProgressPort& progress);

} // namespace rh
