/*
 * Pairs rows whose file is gone with unclaimed files. Files are bucketed by the low 32 bits of
 * their size. Each row's bucket is filtered by the recorded payload hash when one is known,
 * otherwise by an equal recorded time. Only pairs that are one-to-one on both sides are kept. Rows
 * still in doubt are settled by reading their candidate files and comparing content keys. Hashes
 * are computed lazily, once per file, through identity. A stop returns a result with every entry
 * empty.
 */
#include "core/sync/MoveMatching.h"

#include "core/catalogue/ListData.h"
#include "core/sync/CatalogueFields.h"
#include "core/sync/FileIdentity.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace rh {
namespace {

using Pairs = std::vector<std::vector<size_t>>; // per gone row: the files still in question

// Pairs that are the only one of their row and of their file.
std::vector<std::optional<size_t>> uniquePairs(const Pairs& pairs)
{
    // Counts how many rows list each file. For example, with row 0 → [5] and row 1 → [5, 7], file
    // 5 has two rows, so neither row is paired.
    std::unordered_map<size_t, int> rowsOfFile;
    for (const auto& files : pairs)
        for (size_t f : files)
            ++rowsOfFile[f];
    std::vector<std::optional<size_t>> result(pairs.size());
    for (size_t g = 0; g < pairs.size(); ++g)
        if (pairs[g].size() == 1 && rowsOfFile[pairs[g].front()] == 1)
            result[g] = pairs[g].front();
    return result;
}

} // namespace

std::vector<std::optional<size_t>> matchMovedFiles(const std::vector<GoneRow>& gone,
                                                   const std::vector<UnclaimedFile>& files, FileIdentity& identity,
                                                   const std::function<bool()>& stop)
{
    std::vector<std::optional<size_t>> result(gone.size());
    if (gone.empty() || files.empty())
        return result;
    // Only the low 32 bits serve as the key because the row's size is compared as a uint32_t (see
    // below).
    std::unordered_multimap<uint32_t, size_t> bySize;
    for (size_t i = 0; i < files.size(); ++i)
        bySize.emplace(static_cast<uint32_t>(files[i].size & 0xFFFFFFFFu), i);

    // A nullopt result is cached too, so a file that cannot be hashed is not tried again.
    std::unordered_map<size_t, std::optional<std::string>> hashes; // computed once per file
    auto hashOf = [&](size_t file) -> const std::optional<std::string>& {
        auto it = hashes.find(file);
        if (it == hashes.end())
            it = hashes.emplace(file, identity.hashOfFile(files[file].path)).first;
        return it->second;
    };

    Pairs pairs(gone.size());
    std::vector<bool> byHash(gone.size(), false);
    for (size_t g = 0; g < gone.size(); ++g) {
        // Returning here discards every pairing found so far.
        if (stop && stop())
            return result;
        const uint32_t size = static_cast<uint32_t>(gone[g].record->m_nDateigroesse);
        const auto [first, last] = bySize.equal_range(size);
        if (first == last)
            continue;
        // The lookup uses the row's old path, its size and its recorded time.
        const auto recorded = identity.recordedHash(gone[g].oldPath, size, gone[g].modified);
        byHash[g] = recorded.has_value();
        for (auto it = first; it != last; ++it) {
            const size_t f = it->second;
            // A file whose hash is unavailable never equals a recorded hash. Without a hash, a row
            // with no valid date (-1) gets no candidates.
            if (recorded ? hashOf(f) == recorded : gone[g].modified >= 0 && files[f].modified == gone[g].modified)
                pairs[g].push_back(f);
        }
    }

    // Where the time leaves doubt, the files are read and must say what the row says.
    std::vector<std::optional<size_t>> sure = uniquePairs(pairs);
    // Because std::map is ordered by file index, the paths built below and the records readFiles
    // returns line up by position, which the counter i relies on.
    std::map<size_t, std::string> content; // file -> its content key
    // Only rows neither settled nor judged by hash have their candidates read.
    for (size_t g = 0; g < gone.size(); ++g)
        if (!sure[g] && !byHash[g])
            for (size_t f : pairs[g])
                content.emplace(f, std::string());
    if (!content.empty()) {
        std::vector<std::string> paths;
        for (const auto& [f, key] : content)
            paths.push_back(files[f].path);
        // A null record, meaning the file could not be read, gives an empty key, and an empty key
        // never matches below.
        auto records = identity.readFiles(paths);
        size_t i = 0;
        for (auto& [f, key] : content) {
            key = records[i] ? fileContentKey(*records[i]) : std::string();
            ++i;
        }
        for (size_t g = 0; g < gone.size(); ++g) {
            if (sure[g] || byHash[g])
                continue;
            const std::string mine = fileContentKey(*gone[g].record);
            std::erase_if(pairs[g], [&](size_t f) { return content[f].empty() || content[f] != mine; });
        }
        // Uniqueness is computed again over all rows, since a file dropped from one row may now be
        // the only file of another.
        sure = uniquePairs(pairs);
    }

    // A stop during reading also discards the result.
    if (stop && stop())
        return result;
    return sure;
}

} // namespace rh
