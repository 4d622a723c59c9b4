/*
 * Flags rows that name the same file. Each row's path is hashed once, split over up to eight
 * threads for long lists. The rows then go into an open-addressing table keyed by those hashes,
 * and two rows are compared by their full resolved paths only when their hashes are equal.
 */
#include "core/document/DuplicateRows.h"

#include "core/catalogue/DirectorySubstitution.h"
#include "core/document/NativePathHash.h"

#include <algorithm>
#include <bit>
#include <string>
#include <thread>

namespace rh {
namespace {

constexpr size_t kRowsPerThread = 100000;

// True when an active entry has a non-empty m_listAlt; only then is each path resolved before it
// is hashed.
bool substitutes(const CProjektData& parameters)
{
    for (size_t i = 0; i < parameters.count(); ++i)
        if (parameters.isActive(i) && !parameters.m_listAlt[i].empty())
            return true;
    return false;
}

void hashRows(std::span<CListData* const> rows, const CProjektData& parameters, bool substituted,
              std::span<uint64_t> hashes)
{
    for (size_t i = 0; i < rows.size(); ++i)
        hashes[i] = substituted ? pathBytesHash(resolveAudioPath(parameters, rows[i]->dateiname()))
                                : nativePathHash(rows[i]->dateiname());
}

std::vector<uint64_t> hashesOf(std::span<CListData* const> rows, const CProjektData& parameters)
{
    const bool substituted = substitutes(parameters);
    std::vector<uint64_t> hashes(rows.size());
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // One part per 100000 rows, at least one and at most the core count or eight. For example,
    // 350000 rows on 16 cores give 3 parts of about 116667 rows each.
    const size_t parts = std::clamp<size_t>(rows.size() / kRowsPerThread, 1, std::min<size_t>(cores, 8));
    const auto part = [&](size_t p) {
        const size_t from = rows.size() * p / parts;
        const size_t to = rows.size() * (p + 1) / parts;
        hashRows(rows.subspan(from, to - from), parameters, substituted, std::span(hashes).subspan(from, to - from));
    };
    std::vector<std::jthread> helpers;
    for (size_t p = 1; p < parts; ++p)
        helpers.emplace_back(part, p);
    // The calling thread hashes part 0. The jthreads join as helpers leaves scope, so every hash
    // is written before the vector reaches the caller.
    part(0);
    return hashes;
}

} // namespace

std::vector<uint8_t> findDuplicateRows(std::span<CListData* const> rows, const CProjektData& parameters)
{
    std::vector<uint8_t> doomed(rows.size(), 0);
    if (rows.size() < 2)
        return doomed;
    const std::vector<uint64_t> hashes = hashesOf(rows, parameters);
    const auto sameFile = [&](size_t a, size_t b) {
        return resolveAudioPath(parameters, rows[a]->dateiname()) == resolveAudioPath(parameters, rows[b]->dateiname());
    };
    // Open addressing: slot = row + 1 of a kept row, 0 = free.
    const size_t size = std::bit_ceil(rows.size() * 2);
    std::vector<uint32_t> slots(size, 0);
    // Rows are walked from the last one down. If rows 0 and 1 name one file, row 1 enters the
    // table first, then row 0 meets it and is flagged, giving {1, 0}.
    for (size_t i = rows.size(); i-- > 0;) {
        const uint64_t h = hashes[i];
        size_t s = static_cast<size_t>(h ^ (h >> 32)) & (size - 1);
        for (; slots[s]; s = (s + 1) & (size - 1)) {
            const size_t kept = slots[s] - 1;
            if (hashes[kept] == h && sameFile(i, kept)) {
                doomed[i] = 1;
                break;
            }
        }
        if (!doomed[i])
            slots[s] = static_cast<uint32_t>(i + 1);
    }
    return doomed;
}

} // namespace rh
