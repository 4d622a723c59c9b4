/*
 * Turns the text and binary fields of id3lib frames into UTF-8 strings and byte strings, reading
 * each field's raw storage.
 */
#include "core/audio/Id3Text.h"

#include "core/base/Text.h"

#include <id3/field.h>
#include <id3/tag.h>

namespace rh {

std::string id3FieldText(const ID3_Field* field)
{
    if (!field)
        return {};
    const ID3_Field* f = field;
    const ID3_TextEnc enc = f->GetEncoding();
    if (enc == ID3TE_UTF16 || enc == ID3TE_UTF16BE) {
        const unicode_t* raw = f->GetRawUnicodeText();
        if (!raw)
            return {};
        // Size() counts bytes here; the units sit in memory in big-endian byte order.
        const size_t units = f->Size() / 2;
        const auto* bytes = reinterpret_cast<const unsigned char*>(raw);
        std::u16string text;
        text.reserve(units);
        for (size_t i = 0; i < units; ++i) {
            // Reading stops at the first zero unit, and a byte order mark is skipped only as the
            // first character.
            const char16_t u = static_cast<char16_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
            if (u == 0)
                break;
            if (u == 0xFEFF && text.empty())
                continue;
            text.push_back(u);
        }
        return utf16ToUtf8(text);
    }
    const char* raw = f->GetRawText();
    if (!raw)
        return {};
    // strnlen bounds the text by the field's size, so a text without a terminator ends there.
    const std::string_view bytes(raw, strnlen(raw, f->Size()));
    // UTF-8 that fails validation is read as Windows-1252, as ISO-8859-1 text is.
    if (enc == ID3TE_UTF8 && isValidUtf8(bytes))
        return std::string(bytes);
    return cp1252ToUtf8(bytes);
}

std::string id3FrameText(const ID3_Frame* frame)
{
    if (!frame)
        return {};
    // A text field takes precedence over a URL field; a frame with neither gives an empty string.
    if (frame->Contains(ID3FN_TEXT))
        return id3FieldText(frame->GetField(ID3FN_TEXT));
    if (frame->Contains(ID3FN_URL))
        return id3FieldText(frame->GetField(ID3FN_URL));
    return {};
}

std::string id3FieldData(const ID3_Field* field)
{
    if (!field)
        return {};
    const uchar* data = field->GetRawBinary();
    if (!data)
        return {};
    return std::string(reinterpret_cast<const char*>(data), field->Size());
}

} // namespace rh
