/*
 * Supplements id3lib's tag dump with the program's own reading of the raw frames. id3v23CopyOf
 * re-renders a tag as ID3v2.3 so that id3lib can parse it. takeOwnFrameTexts then pairs each
 * dumped frame with the next raw frame that has the same identifier and overwrites its description
 * and text fields from the decoded content.
 */
#include "core/audio/TagDumpTexts.h"

#include "core/audio/Id3FrameDecode.h"

#include <id3/globals.h>

namespace rh {
namespace {

// Joins the texts with "/" and no separator at the ends: {"a","b"} gives "a/b", and an empty list
// gives "".
std::string joined(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts)
        out += (out.empty() ? "" : "/") + t;
    return out;
}

TagDumpField* fieldOf(TagDumpFrame& frame, int id)
{
    for (TagDumpField& f : frame.fields)
        if (f.id == id)
            return &f;
    return nullptr;
}

void setText(TagDumpFrame& frame, int fieldId, const std::string& text)
{
    if (TagDumpField* f = fieldOf(frame, fieldId))
        f->rawText = text;
}

// Only the text, user text (TXXX) and comment/lyrics frame families are handled. Other frames, and
// frames with missing or empty content, keep id3lib's texts.
void takeTexts(const RawFrame& raw, int major, TagDumpFrame& frame)
{
    const auto content = frameContent(raw, major);
    if (!content || content->empty())
        return;
    const std::string_view id = raw.id;
    if (id == "TXXX" || id == "TXX") {
        // In a user text frame the first text is the description and the rest are joined as the
        // value: {"d","x","y"} gives description "d" and text "x/y".
        if (const auto texts = userTextsOf(*content); texts && !texts->empty()) {
            setText(frame, ID3FN_DESCRIPTION, texts->front());
            setText(frame, ID3FN_TEXT, joined(std::vector<std::string>(texts->begin() + 1, texts->end())));
        }
    } else if (id.starts_with("T")) {
        // The first byte is the encoding, and values above 3 are left to id3lib.
        if (static_cast<uint8_t>((*content)[0]) <= 3) {
            std::vector<std::string> texts = textsIn(static_cast<uint8_t>((*content)[0]), std::string_view(*content).substr(1));
            // Trailing empty texts are dropped so the joined text does not end in "/".
            while (!texts.empty() && texts.back().empty())
                texts.pop_back();
            setText(frame, ID3FN_TEXT, joined(texts));
        }
    } else if (id == "COMM" || id == "USLT" || id == "COM" || id == "ULT") {
        if (const auto parts = languageTextOf(*content)) {
            setText(frame, ID3FN_DESCRIPTION, parts->description);
            setText(frame, ID3FN_TEXT, parts->text);
        }
    }
}

} // namespace

std::string id3v23CopyOf(const RawTag& tag)
{
    RawTag copy;
    copy.major = 3;
    // Frames without a four-character ID are left out of the copy. A frame whose content cannot be
    // decoded keeps its stored bytes.
    for (const RawFrame& f : tag.frames) {
        if (f.id.size() != 4)
            continue;
        RawFrame c;
        c.id = f.id;
        const auto content = frameContent(f, tag.major);
        c.data = content ? *content : f.data;
        copy.frames.push_back(std::move(c));
    }
    return copy.frames.empty() ? std::string() : renderRawTag(copy, 0);
}

void takeOwnFrameTexts(const RawTag& tag, std::vector<TagDumpFrame>& frames)
{
    // The search resumes after the last match, so the second TIT2 in the dump pairs with the
    // second raw TIT2. A dumped frame with no later match is skipped and does not move next.
    size_t next = 0;
    for (TagDumpFrame& frame : frames) {
        for (size_t i = next; i < tag.frames.size(); ++i) {
            if (tag.frames[i].id == frame.textId) {
                takeTexts(tag.frames[i], tag.major, frame);
                next = i + 1;
                break;
            }
        }
    }
}

} // namespace rh
