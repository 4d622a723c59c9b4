#pragma once
// XXH64, the 64-bit hash of the xxHash family, fed piece by piece: fast enough that reading
// the file, not hashing it, sets the pace. Gives the same values as the reference library.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rh {

class Xxh64 {
public:
    explicit Xxh64(uint64_t seed = 0);
    void update(std::string_view bytes);
    void updateNumber(uint64_t value); // eight bytes, little-endian
    uint64_t digest() const;

    static uint64_t of(std::string_view bytes, uint64_t seed = 0);

private:
    uint64_t m_acc[4];
    uint64_t m_seed;
    uint64_t m_total = 0;
    unsigned char m_buffer[32];
    size_t m_buffered = 0;
};

} // namespace rh
