#pragma once
// The pages of an Ogg file (one logical stream: Vorbis or Opus), read without trusting the
// bytes: every page must be whole, of version 0, of the one stream, and carry a valid CRC.
// The header packets can be taken apart and paginated anew.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct OggPage {
    size_t offset = 0;     // in the file
    size_t headerSize = 0; // 27 + lacing values
    size_t size = 0;       // header and body
    uint8_t flags = 0;     // 1 continued packet, 2 first page, 4 last page
    uint64_t granule = 0;
    uint32_t serial = 0;
    uint32_t sequence = 0;
    std::string_view lacing;
};

inline constexpr size_t kOggSequenceAt = 18;
inline constexpr size_t kOggCrcAt = 22;

// Empty on success, else why the file cannot be written (German).
std::string readOggPages(std::string_view bytes, std::vector<OggPage>& out);

// The CRC of a page whose CRC field is taken as zero.
uint32_t oggPageCrc(std::string_view header, std::string_view body);

// The first `count` packets; `endPage` gets the page on which the last one ends, which must be
// that page's last packet (else false, as for packets that do not end).
bool oggHeaderPackets(std::string_view bytes, const std::vector<OggPage>& pages, size_t count,
                      std::vector<std::string>& packets, size_t& endPage);

// Pages carrying the packets, the first starting a page and the last ending one (numbered
// from `sequence`, granule position 0 where a packet ends and -1 where none does).
std::string oggPaginate(const std::vector<std::string>& packets, uint32_t serial, uint32_t sequence, size_t& pages);

} // namespace rh
