/*
 * Maps a brush's stored type number to a kind of fill and averages its two colours. It also
 * converts the brush to and from its comma-separated settings text. titleBrush falls back to a
 * solid light blue brush when no text is stored.
 */
#include "core/app/BrushData.h"

#include "core/base/Format.h"
#include "core/base/TextHelpers.h"

BRUSHDATEN::Fill BRUSHDATEN::fill() const
{
    // Type 6 and every number without its own case, 8 among them, fall through to Solid1.
    switch (type) {
    case 0: return Fill::PathCentre;
    case 1: return Fill::Horizontal;
    case 2: return Fill::Vertical;
    case 3: return Fill::ForwardDiagonal;
    case 4: return Fill::BackwardDiagonal;
    case 5: return Fill::PathCorners;
    case 7: return Fill::Solid2;
    case 9: return Fill::None;
    default: return Fill::Solid1;
    }
}

uint32_t BRUSHDATEN::averageColour() const
{
    uint32_t out = 0;
    // Each of the four bytes is averaged on its own, rounding down: channels 0xFF and 0x00 give
    // 0x7F.
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t a = (colour1 >> shift) & 0xFF;
        const uint32_t b = (colour2 >> shift) & 0xFF;
        out |= ((a + b) / 2) << shift;
    }
    return out;
}

std::string BRUSHDATEN::toText() const
{
    // The colours are printed as signed numbers, so an opaque colour such as 0xFF000000 is stored
    // as -16777216; fromText casts the number back to the same bits.
    return rh::format("%d,%d,%d,%d", static_cast<int32_t>(colour1), static_cast<int32_t>(colour2), type, extra);
}

std::optional<BRUSHDATEN> BRUSHDATEN::fromText(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    BRUSHDATEN b;
    // Each field missing from the text leaves its member at the default.
    if (auto f = rh::fieldOf(text, 1, ','))
        b.colour1 = static_cast<uint32_t>(rh::leadingNumber(*f));
    if (auto f = rh::fieldOf(text, 2, ','))
        b.colour2 = static_cast<uint32_t>(rh::leadingNumber(*f));
    if (auto f = rh::fieldOf(text, 3, ','))
        b.type = rh::leadingNumber(*f);
    if (auto f = rh::fieldOf(text, 4, ','))
        b.extra = rh::leadingNumber(*f);
    return b;
}

namespace rh {

BRUSHDATEN titleBrush(std::string_view storedText)
{
    if (auto stored = BRUSHDATEN::fromText(storedText))
        return *stored;
    BRUSHDATEN b;
    // Opaque (210, 210, 255) with fill type 6, drawn as a solid fill of colour 1.
    b.colour1 = 0xFFD2D2FF;
    b.colour2 = 0;
    b.type = 6;
    return b;
}

} // namespace rh
