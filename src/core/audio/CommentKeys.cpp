/*
 * Maps record fields to Vorbis comment names and MP4 atom names through one static table, and
 * encodes the program's own multi-field comment. Writers ask vorbisKeyOf or mp4AtomOf for a
 * field's first non-fallback row. Readers either walk the read lists in table order or map a key
 * they found back to its row.
 */
#include "core/audio/CommentKeys.h"


namespace rh {
namespace {

// This is the first line of every own comment; parseOwnComment rejects any text whose first line
// differs.
constexpr std::string_view kOwnFormat = "1";

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalNoCaseAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    }
    return true;
}

std::string escapeEntry(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string unescapeEntry(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end is kept as it is. Any escaped character other than n or r
        // stands for itself, so a doubled backslash gives one.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

} // namespace

const std::vector<CommentKey>& commentKeyTable()
{
    // The table is built once, on the first call. Its string_views point at string literals, so
    // the views handed out stay valid.
    static const std::vector<CommentKey> table = {
        {CommentField::Titel, "TITLE", "\xC2\xA9nam"},
        {CommentField::Interpret, "ARTIST", "\xC2\xA9" "ART"},
        {CommentField::Interpret, "PERFORMER", "", true},
        {CommentField::Interpret, "ALBUMARTIST", "aART", true},
        {CommentField::Album, "ALBUM", "\xC2\xA9" "alb"},
        {CommentField::Jahr, "DATE", "\xC2\xA9" "day"},
        {CommentField::Jahr, "YEAR", "", true},
        {CommentField::Genre, "GENRE", "\xC2\xA9gen"},
        {CommentField::Genre, "", "gnre", true},
        {CommentField::Track, "TRACKNUMBER", "trkn"},
        {CommentField::Kommentar, "COMMENT", "\xC2\xA9" "cmt"},
        {CommentField::Kommentar, "DESCRIPTION", "", true},
        {CommentField::Komponist, "COMPOSER", "\xC2\xA9wrt"},
        {CommentField::KodiertVon, "ENCODED-BY", "\xC2\xA9too"},
        {CommentField::KodiertVon, "ENCODEDBY", "", true},
        {CommentField::OrigInterpret, "ORIGINALARTIST", "----:com.apple.iTunes:ORIGINAL ARTIST"},
        {CommentField::Url, "WEBSITE", "----:com.apple.iTunes:WEBSITE"},
        {CommentField::Rechtevermerk, "COPYRIGHT", "cprt"},
        {CommentField::Lyrics, "LYRICS", "\xC2\xA9lyr"},
        {CommentField::Lyrics, "UNSYNCEDLYRICS", "", true},
        {CommentField::Own, "RILLENHOF", "----:Rillenhof:RILLENHOF"},
    };
    return table;
}

std::string_view vorbisKeyOf(CommentField field)
{
    for (const CommentKey& k : commentKeyTable()) {
        // Every field has a non-fallback row before its fallbacks, so the first match is the
        // written name.
        if (k.field == field && !k.fallback)
            return k.vorbis;
    }
    return {};
}

std::vector<std::string_view> vorbisReadKeysOf(CommentField field)
{
    std::vector<std::string_view> keys;
    for (const CommentKey& k : commentKeyTable()) {
        // Rows without a Vorbis name are skipped: Interpret gives ARTIST, PERFORMER and
        // ALBUMARTIST, while Genre gives only GENRE.
        if (k.field == field && !k.vorbis.empty())
            keys.push_back(k.vorbis);
    }
    return keys;
}

std::optional<CommentKey> commentKeyOfVorbis(std::string_view key)
{
    for (const CommentKey& k : commentKeyTable()) {
        // Vorbis names are unique in the table, so the first case-insensitive match is the only
        // one; "artist" finds the ARTIST row.
        if (!k.vorbis.empty() && equalNoCaseAscii(k.vorbis, key))
            return k;
    }
    return std::nullopt;
}

std::string_view mp4AtomOf(CommentField field)
{
    for (const CommentKey& k : commentKeyTable()) {
        if (k.field == field && !k.fallback)
            return k.mp4;
    }
    return {};
}

std::vector<std::string_view> mp4ReadAtomsOf(CommentField field)
{
    std::vector<std::string_view> atoms;
    for (const CommentKey& k : commentKeyTable()) {
        if (k.field == field && !k.mp4.empty())
            atoms.push_back(k.mp4);
    }
    return atoms;
}

std::optional<CommentKey> commentKeyOfMp4(std::string_view atom)
{
    for (const CommentKey& k : commentKeyTable()) {
        // The compare is byte for byte against the table's UTF-8 spelling.
        if (!k.mp4.empty() && k.mp4 == atom)
            return k;
    }
    return std::nullopt;
}

std::string mp4AtomBytes(std::string_view atom)
{
    std::string out;
    for (size_t i = 0; i < atom.size(); ++i) {
        // Only the two-byte UTF-8 form of "©" is replaced; freeform names such as
        // "----:Rillenhof:RILLENHOF" pass through unchanged.
        if (atom.substr(i, 2) == "\xC2\xA9") {
            out += '\xA9';
            ++i;
        } else {
            out += atom[i];
        }
    }
    return out;
}

std::string buildOwnComment(const std::array<std::string, 8>& entries)
{
    // Example: entries "fast", "5" and six empty ones give the lines "1", "fast", "5" and six
    // empty lines, each ended by LF.
    std::string out(kOwnFormat);
    out += '\n';
    for (const std::string& e : entries) {
        out += escapeEntry(e);
        out += '\n';
    }
    return out;
}

bool parseOwnComment(std::string_view text, std::array<std::string, 8>& entries)
{
    const size_t firstEnd = text.find('\n');
    // With no LF the whole text is compared, so a bare "1" is accepted and gives eight empty
    // entries.
    if (text.substr(0, firstEnd) != kOwnFormat)
        return false;
    std::array<std::string, 8> parsed;
    size_t pos = firstEnd == std::string_view::npos ? text.size() : firstEnd + 1;
    // Stops after eight lines or at the end of the text. A trailing LF leaves pos at the end and
    // so adds no entry; lines past the eighth are ignored.
    for (size_t i = 0; i < parsed.size() && pos < text.size(); ++i) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        parsed[i] = unescapeEntry(text.substr(pos, end - pos));
        pos = end + 1;
    }
    entries = std::move(parsed);
    return true;
}

} // namespace rh
