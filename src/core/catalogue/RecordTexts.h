#pragma once
// The texts of one record in one heap block: a mask of the fields that are not empty, the
// pool ids of the shared ones (TextPool), then the end offsets and bytes of the record's own
// texts back to back. An empty record has no block. Reading a field is a few bit operations;
// changing one builds a new block from the old, so a value may be a view of the same record.
#include "core/catalogue/ListText.h"
#include "core/catalogue/TextPool.h"

#include <cstdint>
#include <string_view>

namespace rh {

// The number of set bits. std::popcount is a library call when the build may not assume the
// POPCNT instruction, and reading a field counts bits up to three times.
constexpr int countFields(uint32_t mask)
{
    mask = mask - ((mask >> 1) & 0x55555555u);
    mask = (mask & 0x33333333u) + ((mask >> 2) & 0x33333333u);
    mask = (mask + (mask >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((mask * 0x01010101u) >> 24);
}

class RecordTexts {
public:
    RecordTexts() = default;
    RecordTexts(const RecordTexts& other);
    RecordTexts& operator=(const RecordTexts& other);
    RecordTexts(RecordTexts&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    RecordTexts& operator=(RecordTexts&& other) noexcept;
    ~RecordTexts();

    [[gnu::always_inline]] std::string_view get(ListText f) const
    {
        const uint32_t bit = listTextBit(f);
        if (!m_block || !(m_block[0] & bit))
            return {};
        const uint32_t mask = m_block[0];
        const uint32_t below = mask & (bit - 1);
        if (kPooledListTexts & bit)
            return TextPool::text(m_block[1 + countFields(below & kPooledListTexts)]);
        const uint32_t* ends = m_block + 1 + countFields(mask & kPooledListTexts);
        const int k = countFields(below & ~kPooledListTexts);
        const uint32_t start = k ? ends[k - 1] : 0;
        const char* bytes = reinterpret_cast<const char*>(ends + countFields(mask & ~kPooledListTexts));
        return {bytes + start, ends[k] - start};
    }
    // The pool id of a shared field (0 when empty); only for pooled fields.
    uint32_t pooledId(ListText f) const
    {
        const uint32_t bit = listTextBit(f);
        if (!m_block || !(m_block[0] & bit))
            return 0;
        return m_block[1 + countFields(m_block[0] & (bit - 1) & kPooledListTexts)];
    }
    void set(ListText f, std::string_view value);

    // Field by field.
    bool operator==(const RecordTexts& other) const;

    // Bytes of the block (0 without one).
    size_t blockSize() const;

    // Collects the fields of a new block; views handed to own() must stay valid until build().
    class Builder {
    public:
        void pooled(ListText f, uint32_t id)
        {
            const auto i = static_cast<size_t>(f);
            m_ids[i] = id;
            m_mask = id ? (m_mask | listTextBit(f)) : (m_mask & ~listTextBit(f));
        }
        void own(ListText f, std::string_view text)
        {
            const auto i = static_cast<size_t>(f);
            m_texts[i] = text;
            m_mask = text.empty() ? (m_mask & ~listTextBit(f)) : (m_mask | listTextBit(f));
        }
        // A field of either kind: shared texts are interned.
        void any(ListText f, std::string_view text)
        {
            if (isPooledListText(f))
                pooled(f, TextPool::intern(text));
            else
                own(f, text);
        }
        RecordTexts build() const;

    private:
        uint32_t m_mask = 0;
        uint32_t m_ids[kListTextCount];
        std::string_view m_texts[kListTextCount];
    };

private:
    uint32_t* m_block = nullptr;
};

} // namespace rh
