#pragma once
// Texts that many records share (artists, albums, genres, codec names …), each kept once for
// the life of the process and named by a 32-bit id; id 0 is the empty text. Interning takes a
// lock; reading a text by its id does not, and a text's bytes never move.
#include <atomic>
#include <cstdint>
#include <string_view>

namespace rh {

class TextPool {
public:
    // The id of the text, adding it when it is new.
    static uint32_t intern(std::string_view text);
    // The text of an id that intern() returned.
    static std::string_view text(uint32_t id)
    {
        const Entry* page = s_pages[id >> kPageBits].load(std::memory_order_acquire);
        const Entry& e = page[id & (kPageSize - 1)];
        return {e.data, e.size};
    }
    // How many texts the pool holds (the empty text included).
    static uint32_t size();

    struct Entry {
        const char* data;
        size_t size;
    };
    static constexpr unsigned kPageBits = 16;
    static constexpr uint32_t kPageSize = 1u << kPageBits;
    static constexpr uint32_t kPageCount = 1u << (32 - kPageBits);

private:
    static std::atomic<const Entry*> s_pages[kPageCount];
};

} // namespace rh
