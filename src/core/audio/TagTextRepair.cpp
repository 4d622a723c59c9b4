/*
 * Overwrites AudioFields texts with values decoded from the raw frames when the libraries likely
 * misread the encoding or left a field empty. A table maps each field to its frame ID in ID3v2.2,
 * 2.3 and 2.4. For each field the first matching frame is decoded, and the comment is chosen among
 * all COMM/COM frames by the same preference rule used elsewhere.
 */
#include "core/audio/TagTextRepair.h"

#include "core/audio/CommentChoice.h"
#include "core/audio/Id3FrameDecode.h"
#include "core/base/TextHelpers.h"

#include <string_view>

namespace rh {
namespace {

// Holds the frame IDs for the three tag versions and a member pointer to either a text field or a
// number field. Each table row sets exactly one of the two pointers.
struct TextField {
    std::string_view v24, v23, v22;
    std::string AudioFields::*text;
    int32_t AudioFields::*number;
};

// Rows run in order, and later rows can overwrite earlier ones. In an ID3v2.3 tag the year is
// taken from TYER first and then from TDRC. In an ID3v2.4 tag both year rows look up TDRC.
constexpr TextField kFields[] = {
    {"TIT2", "TIT2", "TT2", &AudioFields::titel, nullptr},
    {"TPE1", "TPE1", "TP1", &AudioFields::interpret, nullptr},
    {"TALB", "TALB", "TAL", &AudioFields::album, nullptr},
    {"TCON", "TCON", "TCO", &AudioFields::genre, nullptr},
    {"TCOM", "TCOM", "TCM", &AudioFields::komponist, nullptr},
    {"TCOP", "TCOP", "TCR", &AudioFields::rechtevermerk, nullptr},
    {"TENC", "TENC", "TEN", &AudioFields::kodiertVon, nullptr},
    {"TOPE", "TOPE", "TOA", &AudioFields::origInterpret, nullptr},
    {"TRCK", "TRCK", "TRK", nullptr, &AudioFields::track},
    {"TDRC", "TYER", "TYE", nullptr, &AudioFields::jahr},
    // Taggers (mutagen among them) write the recording time of ID3v2.4 into ID3v2.3 tags too.
    {"TDRC", "TDRC", "", nullptr, &AudioFields::jahr},
};

// A content the libraries read wrong: UTF-16 without mark, UTF-8 before ID3v2.4.
bool misreadEncoding(std::string_view content, int major)
{
    // An encoding byte of 3 marks UTF-8, which is only valid from ID3v2.4 on.
    return isUnmarkedUtf16(content) || (!content.empty() && content[0] == 3 && major < 4);
}

const RawFrame* firstFrame(const RawTag& tag, std::string_view id)
{
    for (const RawFrame& frame : tag.frames)
        if (frame.id == id)
            return &frame;
    return nullptr;
}

void repairComment(const RawTag& tag, AudioFields& texts)
{
    // An unparseable frame gets the description "\x01", so descriptions and contents stay
    // index-aligned for preferredComment.
    const std::string_view id = tag.major == 2 ? "COM" : "COMM";
    std::vector<std::string> descriptions;
    std::vector<std::optional<std::string>> contents;
    for (const RawFrame& frame : tag.frames) {
        if (frame.id != id)
            continue;
        contents.push_back(frameContent(frame, tag.major));
        const auto parts = contents.back() ? languageTextOf(*contents.back()) : std::nullopt;
        descriptions.push_back(parts ? parts->description : std::string("\x01"));
    }
    const size_t chosen = preferredComment(descriptions);
    // Nothing changes when the chosen index has no frame or its content could not be extracted.
    if (chosen >= contents.size() || !contents[chosen])
        return;
    const auto parts = languageTextOf(*contents[chosen]);
    // The stored comment is replaced only when its encoding was likely misread, or when it is
    // empty and the frame has text.
    if (parts && (misreadEncoding(*contents[chosen], tag.major) || (texts.kommentar.empty() && !parts->text.empty())))
        texts.kommentar = parts->text;
}

} // namespace

void repairMisreadTexts(const RawTag& tag, AudioFields& texts)
{
    for (const TextField& field : kFields) {
        // Major version 2 uses the three-letter IDs, 3 uses the ID3v2.3 column, and any other
        // value uses the ID3v2.4 column.
        const RawFrame* frame = firstFrame(tag, tag.major == 2 ? field.v22 : tag.major == 3 ? field.v23 : field.v24);
        const auto content = frame ? frameContent(*frame, tag.major) : std::nullopt;
        if (!content)
            continue;
        const std::string text = firstTextOf(*content).value_or(std::string());
        if (field.text) {
            std::string& value = texts.*field.text;
            // TagLib turns an ID3v2.4 genre such as "(13)Pop" into "Pop"; the text stays as stored.
            const bool genreText = field.text == &AudioFields::genre && !text.empty();
            // A non-empty genre always replaces the library's value. Other texts are replaced only
            // on a likely misread or to fill an empty field.
            if (genreText || misreadEncoding(*content, tag.major) || (value.empty() && !text.empty()))
                value = text;
        } else {
            int32_t& value = texts.*field.number;
            // A number field treats -1 as "not set". A misread frame with empty text resets the
            // field to -1.
            if (misreadEncoding(*content, tag.major) || (value == -1 && !text.empty()))
                value = text.empty() ? -1 : leadingNumber(text);
        }
    }
    repairComment(tag, texts);
}

} // namespace rh
