#pragma once
// While records load: the pool ids (TextPool) of shared texts by their stored bytes, so a
// repeated artist or genre costs neither a conversion nor the pool's lock. Each field first
// compares with its value in the record before (an album's tracks follow each other), then a
// direct-mapped table: a slot keeps a copy of the last short text that hashed to it (the
// file's bytes may be gone by the time the text comes again).
#include "core/catalogue/ArchiveReader.h"
#include "core/catalogue/ListText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

class SharedTextCache {
public:
    SharedTextCache() : m_slots(kSlots) {}

    uint32_t idOf(ListText field, const ArchiveReader::RawString& s);

private:
    static constexpr size_t kSlotBytes = 52; // longer texts are looked up in the pool
    struct Slot {
        uint32_t id = 0;
        uint8_t size = 0; // of the stored bytes; 0: empty slot
        bool wide = false;
        uint8_t bytes[kSlotBytes];
    };
    static constexpr size_t kSlots = 8192;

    static bool holds(const Slot& slot, const ArchiveReader::RawString& s, std::string_view bytes);
    static void keep(Slot& slot, const ArchiveReader::RawString& s, std::string_view bytes, uint32_t id);
    std::string_view utf8Of(const ArchiveReader::RawString& s);

    Slot m_last[kListTextCount];
    std::vector<Slot> m_slots;
    std::string m_scratch;
};

} // namespace rh
