/*
 * Turns a tag-from-name pattern into one anchored regular expression per folder level, matches
 * file paths against it, and then previews and applies the captured values. parse splits the
 * pattern at '/' and escapes literal text. Each placeholder becomes a capture group (digits only
 * for year and track), and parse notes which field each group fills. match lines the levels up
 * with the last parts of the path, strips the extension from the file name only, and merges
 * captures across levels. previewNameTags resolves and matches each record's path, and
 * applyNameTags writes only the rows that fit.
 */
#include "core/editing/NameTags.h"

#include "core/base/Text.h"
#include "core/base/TextHelpers.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/ListData.h"
#include "core/editing/GroupTextBox.h"

#include <algorithm>

namespace rh {
namespace {

// Placeholders are found by exact text comparison, so "%Title%" is unknown.
constexpr NameTagFieldInfo kFields[] = {
    {NameTagField::Titel, "%title%", "Titel"},
    {NameTagField::Interpret, "%artist%", "Interpret"},
    {NameTagField::Album, "%album%", "Album"},
    {NameTagField::Jahr, "%year%", "Jahr"},
    {NameTagField::Track, "%track%", "Track"},
    {NameTagField::Genre, "%genre%", "Genre"},
    {NameTagField::Kommentar, "%comment%", "Kommentar"},
    {NameTagField::Suchbegriff, "%search%", "Suchbegriff"},
};

bool isNumber(NameTagField f)
{
    return f == NameTagField::Jahr || f == NameTagField::Track;
}

// Puts a backslash before every ECMAScript regex metacharacter, so literal pattern text such as
// "(Live)" or "1.0" matches only itself.
std::string escaped(std::string_view literal)
{
    static const std::string_view kSpecial = R"(\^$.|?*+()[]{}/)";
    std::string out;
    for (char c : literal) {
        if (kSpecial.find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

// Keeps empty parts: "a//b" gives a, an empty part and b. A trailing separator gives an empty last
// part, and an empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (size_t from = 0;;) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

// The field with the value at `field`'s place in the record.
bool setField(CListData& r, NameTagField field, const std::string& value)
{
    const auto setText = [&](std::string_view old, void (CListData::*set)(std::string_view)) {
        // Returns whether the record changed, so that the caller can count changed records.
        if (old == value)
            return false;
        (r.*set)(value);
        return true;
    };
    const auto setNumber = [&](int32_t& number) {
        // An empty value sets the number to -1; otherwise leadingNumber reads it. The field is
        // written only when the result differs.
        const int32_t v = value.empty() ? -1 : leadingNumber(value);
        if (number == v)
            return false;
        number = v;
        return true;
    };
    switch (field) {
    case NameTagField::Titel: return setText(r.titel(), &CListData::setTitel);
    case NameTagField::Interpret: return setText(r.interpret(), &CListData::setInterpret);
    case NameTagField::Album: return setText(r.album(), &CListData::setAlbum);
    case NameTagField::Genre: return setText(r.genre(), &CListData::setGenre);
    case NameTagField::Kommentar: return setText(r.kommentar(), &CListData::setKommentar);
    case NameTagField::Suchbegriff: return setText(r.suchbegriff(), &CListData::setSuchbegriff);
    case NameTagField::Jahr: return setNumber(r.m_nJahr);
    case NameTagField::Track: return setNumber(r.m_nTrack);
    }
    return false;
}

} // namespace

std::span<const NameTagFieldInfo> nameTagFields()
{
    return kFields;
}

std::optional<NameTagPattern> NameTagPattern::parse(std::string_view pattern, std::string* problem)
{
    const auto refuse = [&](const char* why) -> std::optional<NameTagPattern> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    // A pattern of blanks only is refused here. A pattern such as "a//b" passes this test and is
    // refused at its empty level.
    if (trimmed(pattern).empty())
        return refuse("Das Muster ist leer.");
    NameTagPattern result;
    for (std::string_view level : split(pattern, '/')) {
        if (level.empty())
            return refuse("Das Muster enthält eine leere Ordnerebene.");
        Level out;
        // Anchored at both ends, so a level must match whole. Text captures are lazy: "%artist% -
        // %title%" against "A - B - C" gives artist "A" and title "B - C".
        std::string expression = "^";
        std::vector<std::pair<NameTagField, size_t>> seen; // field and its capture number
        size_t pos = 0;
        while (pos < level.size()) {
            // Every '%' opens a placeholder. An unclosed one gives an empty name, and a literal
            // percent sign such as "50% %title%" forms a name like "% %"; both are refused as
            // unknown.
            const size_t open = level.find('%', pos);
            if (open == std::string_view::npos) {
                expression += escaped(level.substr(pos));
                break;
            }
            const size_t close = level.find('%', open + 1);
            const std::string_view name = close == std::string_view::npos ? std::string_view() : level.substr(open, close - open + 1);
            const auto info = std::find_if(std::begin(kFields), std::end(kFields),
                                           [&](const NameTagFieldInfo& f) { return name == f.placeholder; });
            if (info == std::end(kFields))
                return refuse("Das Muster enthält einen unbekannten Platzhalter (erlaubt: %title% %artist% %album% "
                              "%year% %track% %genre% %comment% %search%).");
            expression += escaped(level.substr(pos, open - pos));
            // A field named twice in one level becomes a backreference, so both places must hold
            // the same text. Across levels, match checks the equality instead.
            const auto again = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == info->field; });
            if (again != seen.end()) {
                expression += "\\" + std::to_string(again->second); // the same text again
            } else {
                // Numbers take one or more digits and text takes at least one character, so a
                // placeholder never matches an empty span.
                expression += isNumber(info->field) ? "([0-9]+)" : "(.+?)";
                out.groups.push_back(info->field);
                // Capture numbers start at 1 and equal the group count after the push.
                seen.emplace_back(info->field, out.groups.size());
                result.m_uses[static_cast<size_t>(info->field)] = true;
            }
            pos = close + 1;
        }
        expression += "$";
        out.expression = std::regex(expression, std::regex::ECMAScript);
        result.m_levels.push_back(std::move(out));
    }
    // m_uses covers all levels, so a pattern whose only placeholders sit in a folder level is
    // accepted.
    if (std::none_of(result.m_uses.begin(), result.m_uses.end(), [](bool b) { return b; }))
        return refuse("Das Muster enthält keinen Platzhalter.");
    return result;
}

std::optional<NameTagValues> NameTagPattern::match(std::string_view nativePath) const
{
    // Only '/' separates parts. With two levels and the path "x/Artist/01 Song.mp3", the parts
    // "Artist" and "01 Song.mp3" are matched and the outer parts are ignored.
    const std::vector<std::string_view> parts = split(nativePath, '/');
    if (parts.size() < m_levels.size())
        return std::nullopt;
    NameTagValues values;
    for (size_t i = 0; i < m_levels.size(); ++i) {
        // Only the last level drops everything from the last dot on, and not when that dot is the
        // first character, so ".mp3" stays whole. Folder levels keep their dots.
        std::string part(parts[parts.size() - m_levels.size() + i]);
        // The file name without its extension ("\" is a character of a name here, no separator).
        if (const size_t dot = part.rfind('.'); i + 1 == m_levels.size() && dot != std::string::npos && dot > 0)
            part.resize(dot);
        std::smatch found;
        if (!std::regex_match(part, found, m_levels[i].expression))
            return std::nullopt;
        for (size_t g = 0; g < m_levels[i].groups.size(); ++g) {
            // Captures are trimmed, so blanks around separators in the name do not reach the
            // fields.
            const std::string value = trimmed(found[g + 1].str());
            std::optional<std::string>& slot = values[static_cast<size_t>(m_levels[i].groups[g])];
            // For example, "%artist%/%artist% - %title%" fails for the folder "Foo" with the file
            // "Bar - X".
            if (slot && *slot != value)
                return std::nullopt; // one field, two texts in two levels
            slot = value;
        }
    }
    return values;
}

std::vector<NameTagRow> previewNameTags(std::span<CListData* const> rows, const CProjektData& params,
                                        const NameTagPattern& pattern)
{
    std::vector<NameTagRow> out;
    out.reserve(rows.size());
    for (CListData* record : rows) {
        NameTagRow row;
        row.record = record;
        // The row keeps the substituted native path, and this is the text the pattern is matched
        // against.
        row.path = resolveAudioPath(params, record->dateiname());
        row.values = pattern.match(row.path);
        out.push_back(std::move(row));
    }
    return out;
}

std::string nameTagCell(const NameTagRow& row, NameTagField field)
{
    // A row that does not fit shows the keep text in every column, and so does a field the pattern
    // leaves out.
    const auto& value = row.values ? (*row.values)[static_cast<size_t>(field)] : std::nullopt;
    return value ? *value : std::string(groupKeepText());
}

int applyNameTags(std::span<const NameTagRow> rows)
{
    int changed = 0;
    for (const NameTagRow& row : rows) {
        // Rows that did not fit, and rows without a record, are skipped.
        if (!row.values || !row.record)
            continue;
        bool any = false;
        for (const NameTagFieldInfo& f : kFields)
            if (const auto& value = (*row.values)[static_cast<size_t>(f.field)])
                any = setField(*row.record, f.field, *value) || any;
        changed += any ? 1 : 0;
    }
    return changed;
}

} // namespace rh
