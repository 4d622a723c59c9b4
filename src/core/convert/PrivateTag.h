#pragma once
// CPrivateTag: the eight private entries a converted MP3 file gets (search keyword, rating,
// tempo, user fields 1 to 3, album addition, co-artist, in the order of the private frame).
#include <algorithm>
#include <array>
#include <string>

namespace rh {

struct CPrivateTag {
    std::array<std::string, 8> entries;

    bool hasData() const
    {
        return std::any_of(entries.begin(), entries.end(), [](const std::string& e) { return !e.empty(); });
    }
    bool operator==(const CPrivateTag&) const = default;
};

} // namespace rh
