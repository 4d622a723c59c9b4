/*
 * Maps a record field's stored text to its TextPool id while skipping repeated work. Empty text is
 * id 0, and texts over kSlotBytes go straight to the pool. Shorter ones are checked first against
 * the same field's previous value, then against one slot of a hash-indexed table; only on a miss
 * are they converted and interned.
 */
#include "core/catalogue/SharedTextCache.h"

#include "core/catalogue/TextPool.h"

#include <cstring>

namespace rh {
namespace {

uint64_t mix(uint64_t h, uint64_t v)
{
    h ^= v;
    h *= 0x9E3779B97F4A7C15ull;
    // Folding the high half into the low half matters because idOf keeps only the low 13 bits
    // (kSlots - 1 is 8191).
    return h ^ (h >> 32);
}

uint64_t hashBytes(std::string_view b)
{
    uint64_t h = b.size();
    size_t i = 0;
    for (; i + 8 <= b.size(); i += 8) {
        uint64_t v;
        std::memcpy(&v, b.data() + i, 8);
        h = mix(h, v);
    }
    uint64_t tail = 0;
    // The 0 to 7 leftover bytes land in the low bytes of a zeroed word; with none, nothing is
    // copied.
    std::memcpy(&tail, b.data() + i, b.size() - i);
    return mix(h, tail);
}

} // namespace

bool SharedTextCache::holds(const Slot& slot, const ArchiveReader::RawString& s, std::string_view bytes)
{
    return slot.size == bytes.size() && slot.wide == s.wide && std::memcmp(slot.bytes, bytes.data(), bytes.size()) == 0;
}

void SharedTextCache::keep(Slot& slot, const ArchiveReader::RawString& s, std::string_view bytes, uint32_t id)
{
    slot.id = id;
    slot.size = static_cast<uint8_t>(bytes.size());
    slot.wide = s.wide;
    std::memcpy(slot.bytes, bytes.data(), bytes.size());
}

uint32_t SharedTextCache::idOf(ListText field, const ArchiveReader::RawString& s)
{
    if (s.length == 0)
        return 0;
    const std::string_view bytes = s.bytes();
    if (bytes.size() > kSlotBytes) // long texts are rare and seldom repeat
        return TextPool::intern(s.isPlain() ? bytes : utf8Of(s));
    Slot& last = m_last[static_cast<size_t>(field)];
    if (holds(last, s, bytes))
        return last.id;
    // Adding wide sends a plain and a wide text with the same bytes to different slots; a
    // collision simply overwrites the slot.
    Slot& slot = m_slots[(hashBytes(bytes) + s.wide) & (kSlots - 1)];
    if (!holds(slot, s, bytes))
        keep(slot, s, bytes, TextPool::intern(s.isPlain() ? bytes : utf8Of(s)));
    // A copy, not a reference: the table slot may later be taken by another text while the field's
    // last value stays.
    last = slot;
    return slot.id;
}

std::string_view SharedTextCache::utf8Of(const ArchiveReader::RawString& s)
{
    m_scratch.clear();
    ArchiveReader::appendUtf8(m_scratch, s);
    return m_scratch;
}

} // namespace rh
