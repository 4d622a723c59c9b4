#include "core/audio/TagTextRepair.h"

#include "core/audio/Id3FrameDecode.h"
#include "core/base/TextHelpers.h"

#include <string_view>

namespace rh {
namespace {

struct TextField {
    std::string_view v23, v22;
    std::string AudioFields::*text;
    int32_t AudioFields::*number;
};

constexpr TextField kFields[] = {
    {"TIT2", "TT2", &AudioFields::titel, nullptr},
    {"TPE1", "TP1", &AudioFields::interpret, nullptr},
    {"TALB", "TAL", &AudioFields::album, nullptr},
    {"TCON", "TCO", &AudioFields::genre, nullptr},
    {"TCOM", "TCM", &AudioFields::komponist, nullptr},
    {"TCOP", "TCR", &AudioFields::rechtevermerk, nullptr},
    {"TENC", "TEN", &AudioFields::kodiertVon, nullptr},
    {"TOPE", "TOA", &AudioFields::origInterpret, nullptr},
    {"TRCK", "TRK", nullptr, &AudioFields::track},
    {"TYER", "TYE", nullptr, &AudioFields::jahr},
};

} // namespace

void repairUnmarkedUtf16(const RawTag& tag, AudioFields& texts)
{
    for (const TextField& field : kFields) {
        const std::string_view id = tag.major == 2 ? field.v22 : field.v23;
        for (const RawFrame& frame : tag.frames) {
            if (frame.id != id)
                continue;
            const auto content = frameContent(frame, tag.major);
            if (content && isUnmarkedUtf16(*content)) {
                const std::string text = firstTextOf(*content).value_or(std::string());
                if (field.text)
                    texts.*field.text = text;
                else
                    texts.*field.number = text.empty() ? -1 : leadingNumber(text);
            }
            break; // the first frame of its kind is the one read
        }
    }
}

} // namespace rh
