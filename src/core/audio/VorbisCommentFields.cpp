/*
 * The record's tag fields are resolved through valuesOf, which tries a field's keys in the order
 * given by vorbisReadKeysOf and returns every value of the first key that occurs. textOf takes the
 * first of those values, and numberOf turns it into a number, or -1. The own comment fills the
 * eight own fields only when parseOwnComment accepts it. vorbisLyrics returns all values of the
 * lyrics key found.
 */
#include "core/audio/VorbisCommentFields.h"

#include "core/audio/CommentKeys.h"
#include "core/base/TextHelpers.h"

#include <array>
#include <optional>

namespace rh {
namespace {

// The comparison ignores case for ASCII only, for example "title" matches "TITLE". Bytes outside
// a–z, including UTF-8 letters, must match exactly.
bool sameKey(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (up(a[i]) != up(b[i]))
            return false;
    }
    return true;
}

// Every value of the field's first key present (written key before fallbacks).
std::vector<const std::string*> valuesOf(const VorbisComments& comments, CommentField field)
{
    // Key order decides: a fallback key is used only when no comment carries an earlier key, even
    // if that earlier key's value is empty.
    for (const std::string_view key : vorbisReadKeysOf(field)) {
        std::vector<const std::string*> values;
        for (const auto& [k, v] : comments)
            if (sameKey(k, key))
                values.push_back(&v);
        if (!values.empty())
            return values;
    }
    return {};
}

std::string textOf(const VorbisComments& comments, CommentField field)
{
    const auto values = valuesOf(comments, field);
    // Repeated entries of the chosen key beyond the first are dropped.
    return values.empty() ? std::string() : *values.front();
}

int32_t numberOf(const VorbisComments& comments, CommentField field)
{
    const std::string text = textOf(comments, field);
    return text.empty() ? -1 : leadingNumber(text);
}

} // namespace

void applyVorbisComments(const VorbisComments& comments, AudioFields& f)
{
    f.titel = textOf(comments, CommentField::Titel);
    f.interpret = textOf(comments, CommentField::Interpret);
    f.album = textOf(comments, CommentField::Album);
    // Every text field is assigned, so a field absent from the comments ends empty rather than
    // keeping its old value.
    f.jahr = numberOf(comments, CommentField::Jahr);
    f.genre = textOf(comments, CommentField::Genre);
    f.track = numberOf(comments, CommentField::Track);
    f.kommentar = textOf(comments, CommentField::Kommentar);
    f.komponist = textOf(comments, CommentField::Komponist);
    f.kodiertVon = textOf(comments, CommentField::KodiertVon);
    f.origInterpret = textOf(comments, CommentField::OrigInterpret);
    f.url = textOf(comments, CommentField::Url);
    f.rechtevermerk = textOf(comments, CommentField::Rechtevermerk);
    std::array<std::string, 8> own;
    // When parsing fails, the own fields keep whatever `f` already held.
    if (parseOwnComment(textOf(comments, CommentField::Own), own)) {
        for (int i = 0; i < 8; ++i)
            *ownField(f, i) = std::move(own[static_cast<size_t>(i)]);
    }
}

std::vector<std::string> vorbisLyrics(const VorbisComments& comments)
{
    std::vector<std::string> out;
    // The values are copied, so the result does not point into `comments`.
    for (const std::string* v : valuesOf(comments, CommentField::Lyrics))
        out.push_back(*v);
    return out;
}

} // namespace rh
