/*
 * Implements the block handling of RecordTexts. blockBytes measures a block from its mask and its
 * last end offset, and copyOf duplicates a block with malloc. The copy and move members each own
 * exactly one block. set rebuilds the whole block through Builder, which lays out the mask, the
 * pooled ids in bit order, the end offsets and the text bytes.
 */
#include "core/catalogue/RecordTexts.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

static_assert(rh::countFields(0) == 0 && rh::countFields(0xFFFFFFFFu) == 32 && rh::countFields(0x80000001u) == 2
              && rh::countFields(0x00F0F00Fu) == 12);

namespace rh {
namespace {

// Every field bit below kListTextCount that is not pooled.
constexpr uint32_t kOwnListTexts = ((1u << kListTextCount) - 1) & ~kPooledListTexts;

size_t blockBytes(const uint32_t* block)
{
    if (!block)
        return 0;
    const uint32_t mask = block[0];
    const int own = countFields(mask & kOwnListTexts);
    const size_t words = 1 + static_cast<size_t>(countFields(mask & kPooledListTexts) + own);
    // The last end offset equals the total text length. Example: two pooled texts and the own
    // texts "ab", "c" and "def" give ends 2, 3 and 6, six 32-bit words and 30 bytes.
    const uint32_t textBytes = own ? block[words - 1] : 0;
    return words * sizeof(uint32_t) + textBytes;
}

uint32_t* copyOf(const uint32_t* block)
{
    if (!block)
        return nullptr;
    const size_t size = blockBytes(block);
    // malloc matches the free used by the destructor and the assignments.
    auto* copy = static_cast<uint32_t*>(std::malloc(size));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, block, size);
    return copy;
}

} // namespace

RecordTexts::RecordTexts(const RecordTexts& other) : m_block(copyOf(other.m_block))
{
}

RecordTexts& RecordTexts::operator=(const RecordTexts& other)
{
    if (this != &other) {
        // Copying before freeing leaves the object unchanged if copyOf throws.
        uint32_t* copy = copyOf(other.m_block);
        std::free(m_block);
        m_block = copy;
    }
    return *this;
}

RecordTexts& RecordTexts::operator=(RecordTexts&& other) noexcept
{
    if (this != &other) {
        std::free(m_block);
        m_block = other.m_block;
        other.m_block = nullptr;
    }
    return *this;
}

RecordTexts::~RecordTexts()
{
    std::free(m_block);
}

size_t RecordTexts::blockSize() const
{
    return blockBytes(m_block);
}

void RecordTexts::set(ListText f, std::string_view value)
{
    // An unchanged value skips building a new block.
    if (get(f) == value)
        return;
    Builder b;
    for (size_t i = 0; i < kListTextCount; ++i) {
        const auto g = static_cast<ListText>(i);
        // Pooled fields keep their ids, so only the changed field is interned.
        if (g == f)
            b.any(g, value);
        else if (isPooledListText(g))
            b.pooled(g, pooledId(g));
        else
            b.own(g, get(g));
    }
    // The old block stays until the new one holds its copies: `value` may be a view into it.
    *this = b.build();
}

bool RecordTexts::operator==(const RecordTexts& other) const
{
    for (size_t i = 0; i < kListTextCount; ++i) {
        const auto f = static_cast<ListText>(i);
        // Pooled fields compare by id, own fields by content.
        if (isPooledListText(f) ? pooledId(f) != other.pooledId(f) : get(f) != other.get(f))
            return false;
    }
    return true;
}

RecordTexts RecordTexts::Builder::build() const
{
    RecordTexts out;
    // With no non-empty field the result has no block, like a default record.
    if (m_mask == 0)
        return out;
    const int pooledCount = countFields(m_mask & kPooledListTexts);
    const int ownCount = countFields(m_mask & kOwnListTexts);
    size_t textBytes = 0;
    // Only slots whose bit is in m_mask are read, so the unset slots of m_ids and m_texts are
    // never used.
    for (uint32_t m = m_mask & kOwnListTexts; m; m &= m - 1)
        textBytes += m_texts[std::countr_zero(m)].size();
    // End offsets are 32-bit, so the total must fit in one.
    if (textBytes > UINT32_MAX)
        throw std::length_error("record texts too long");
    const size_t words = 1 + static_cast<size_t>(pooledCount + ownCount);
    auto* block = static_cast<uint32_t*>(std::malloc(words * sizeof(uint32_t) + textBytes));
    if (!block)
        throw std::bad_alloc();
    block[0] = m_mask;
    uint32_t* ids = block + 1;
    for (uint32_t m = m_mask & kPooledListTexts; m; m &= m - 1)
        *ids++ = m_ids[std::countr_zero(m)];
    uint32_t* ends = ids;
    char* bytes = reinterpret_cast<char*>(block + words);
    uint32_t end = 0;
    for (uint32_t m = m_mask & kOwnListTexts; m; m &= m - 1) {
        const std::string_view t = m_texts[std::countr_zero(m)];
        std::memcpy(bytes + end, t.data(), t.size());
        end += static_cast<uint32_t>(t.size());
        *ends++ = end;
    }
    out.m_block = block;
    return out;
}

} // namespace rh
