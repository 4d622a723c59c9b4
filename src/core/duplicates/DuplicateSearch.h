#pragma once
// "Doppelte Titel suchen": groups rows whose files hold the same audio bytes (the payload
// hash) or sound the same (the acoustic fingerprint), each group best first. Hashes and
// fingerprints are cached per file state (FileStampCache); fingerprints are made in the reader
// workers. Nothing here changes a row or a file.
#include "core/duplicates/DuplicateRanking.h"
#include "core/duplicates/SoundGroups.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

class CListData;

namespace rh {

class Profile;
class ProgressPort;
class ReaderPool;

enum class DuplicateKind { SameAudio, SameSound };

struct DuplicateOptions {
    DuplicateKind kind = DuplicateKind::SameAudio;
    SoundMatchSettings sound;
    std::vector<RankRule> rules = rankRulesOf("");
};

// The thresholds and the order of the settings file.
DuplicateOptions duplicateOptionsFrom(const Profile& settings, DuplicateKind kind);

struct DuplicateFailure {
    std::string path;
    std::string reason; // German
};

struct DuplicateResult {
    std::vector<std::vector<CListData*>> groups; // each at least two rows, best first
    std::vector<DuplicateFailure> failed;        // files that could not be read
    bool cancelled = false;
};

struct DuplicateSearchInput {
    std::span<CListData* const> rows;
    // The native path of a row's file (directory substitution applied).
    std::function<std::string(const CListData&)> pathOf;
};

// Runs the search over the rows; `pool` is used for SameSound only. Progress counts files;
// a cancel ends the search with what is found so far discarded (cancelled true).
DuplicateResult findDuplicates(const DuplicateSearchInput& input, const DuplicateOptions& options,
                               ReaderPool& pool, ProgressPort& progress);

// Marks (LD_MARKIERT) every row of every group but its first, clears the mark of the firsts;
// returns how many rows are marked.
int markAllButBest(const std::vector<std::vector<CListData*>>& groups);

} // namespace rh
