#pragma once
// BRUSHDATEN: how a title panel's background is filled (two ARGB colours and a kind of
// fill), stored in the settings as "%d,%d,%d,%d" (colour 1, colour 2, type, extra).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class BRUSHDATEN {
public:
    // What a type number fills a rectangle with.
    enum class Fill {
        PathCentre,       // 0: colour 1 in the centre, colour 2 around
        Horizontal,       // 1: linear gradient colour 1 → colour 2
        Vertical,         // 2
        ForwardDiagonal,  // 3: top left → bottom right
        BackwardDiagonal, // 4: top right → bottom left
        PathCorners,      // 5: corners 1, 2, 1, 2 from the top left, centre = their average
        Solid1,           // 6 and every unknown type
        Solid2,           // 7
        None,             // 9
    };

    virtual ~BRUSHDATEN() = default;

    uint32_t colour1 = 0xFF000000;
    uint32_t colour2 = 0xFF000000;
    int extra = 0; // stored and read back, never drawn
    int type = 6;

    Fill fill() const;
    // Channel by channel (A, R, G, B) the integer mean of both colours.
    uint32_t averageColour() const;

    std::string toText() const;
    // Nothing for an empty text (not stored); parts that are missing keep their defaults.
    static std::optional<BRUSHDATEN> fromText(std::string_view text);
};

namespace rh {

// The title panels' background: Farben/BrushBk, or light blue (210, 210, 255) when not stored.
BRUSHDATEN titleBrush(std::string_view storedText);

} // namespace rh
