/*
 * Computes each sort key once per row, from the parameter's current key on. Texts are stored as
 * folded bytes in one shared buffer with start offsets and are built in slices on up to eight
 * threads; numbers and dates are stored as copies. prefix turns the first key into sixteen bytes
 * that the sort compares before it reads the full keys.
 */
#include "core/ordering/RowSortKeys.h"

#include "core/base/Text.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace rh {
namespace {

// Below this many rows one thread builds the keys.
constexpr size_t kRowsPerThread = 50000;

size_t threadsFor(size_t rows)
{
    // hardware_concurrency may return 0, hence the floor of one. 30000 rows give 1 thread, 120000
    // give 2, and a million on 16 cores give 8.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<size_t>(rows / kRowsPerThread, 1, std::min<size_t>(cores, 8));
}

// The text keys of rows [from, to) into `texts`, with each row's end in `ends`.
void buildTextKeys(std::span<CListData* const> rows, size_t from, size_t to, const ColumnSortRule& rule,
                   std::string& texts, std::vector<size_t>& ends)
{
    std::string scratch;
    ends.reserve(to - from);
    for (size_t i = from; i < to; ++i) {
        appendSortKeyNoCaseAZ(texts, rule.text(*rows[i], scratch));
        ends.push_back(texts.size());
    }
}

} // namespace

RowSortKeys::RowSortKeys(std::span<CListData* const> rows, const COMPAREPARAMETER& param)
{
    const int count = std::min<int>(param.m_nKeyCount, COMPAREPARAMETER::kMaxKeys);
    for (int k = std::max<int>(param.m_nCurrentKey, 0); k < count; ++k) {
        const ColumnSortRule& rule = columnSortRule(param.m_nKeyColumn[k]);
        Key& key = m_keys.emplace_back();
        key.kind = rule.kind;
        key.direction = param.directionSign(k);
        switch (rule.kind) {
        case SortKind::Text: {
            const size_t parts = threadsFor(rows.size());
            std::vector<std::string> texts(parts);
            std::vector<std::vector<size_t>> ends(parts);
            const auto part = [&](size_t p) {
                // Part p covers rows [n·p/parts, n·(p+1)/parts), so the parts cover every row
                // exactly once; each thread writes only its own texts[p] and ends[p].
                buildTextKeys(rows, rows.size() * p / parts, rows.size() * (p + 1) / parts, rule, texts[p], ends[p]);
            };
            {
                std::vector<std::jthread> helpers;
                for (size_t p = 1; p < parts; ++p)
                    helpers.emplace_back(part, p);
                part(0);
            }
            size_t total = 0;
            for (const std::string& t : texts)
                total += t.size();
            key.texts.reserve(total);
            key.starts.reserve(rows.size() + 1);
            key.starts.push_back(0);
            for (size_t p = 0; p < parts; ++p) {
                const size_t base = key.texts.size();
                // Example: part 0 gives "ab" and "c" with ends 2 and 3, part 1 gives "de" with end
                // 2; starts become 0, 2, 3, 5.
                key.texts += texts[p];
                std::string().swap(texts[p]);
                for (const size_t end : ends[p])
                    key.starts.push_back(base + end);
            }
            break;
        }
        case SortKind::Number:
            key.numbers.reserve(rows.size());
            for (const CListData* r : rows)
                key.numbers.push_back(rule.number(*r));
            break;
        case SortKind::Date:
            key.dates.reserve(rows.size());
            for (const CListData* r : rows)
                key.dates.push_back(rule.date(*r));
            break;
        case SortKind::None: break;
        }
    }
}

RowSortKeys::Prefix RowSortKeys::prefix(uint32_t row) const
{
    // Direction 0 makes the key compare equal, so the zero prefix keeps prefixes from ordering
    // rows.
    if (m_keys.empty() || m_keys.front().direction == 0)
        return {};
    const Key& key = m_keys.front();
    switch (key.kind) {
    case SortKind::Text: {
        // Big-endian, a shorter key padded with zeros, which a longer key with the same bytes
        // never sorts before. A key of at most sixteen bytes without a zero byte is whole.
        const std::string_view t = key.text(row);
        Prefix p;
        bool zero = false;
        for (size_t i = 0; i < 16; ++i) {
            const unsigned c = i < t.size() ? static_cast<unsigned char>(t[i]) : 0u;
            // A zero byte inside the key would look like padding, so such a key can't be whole.
            zero = zero || (i < t.size() && c == 0);
            uint64_t& half = i < 8 ? p.high : p.low;
            // Example: "ab" gives high 0x6162000000000000, low 0, and whole.
            half = (half << 8) | c;
        }
        p.whole = t.size() <= 16 && !zero;
        return p;
    }
    // Flipping the sign bit maps int32 order onto unsigned order: -1 becomes 0x7FFFFFFF and 0
    // becomes 0x80000000; the number is the whole key.
    case SortKind::Number: return {static_cast<uint32_t>(key.numbers[row]) ^ 0x80000000u, 0, true};
    case SortKind::Date:
    // Dates get no prefix: the zero, non-whole prefix sends every pair to the full keys.
    case SortKind::None: break;
    }
    return {};
}

} // namespace rh
