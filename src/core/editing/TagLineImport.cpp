/*
 * Reads a track-list text file, turns it into cleaned, non-empty lines and writes them one per row
 * into a chosen column. readTagLines first refuses a file over 1 MB or one holding NUL bytes, then
 * tagLinesOf decodes the bytes and splits them at '\n'. cleanTagLine cleans each line: it trims
 * it, drops a leading track number and cuts off a bracketed tail. importQuestion builds the prompt
 * shown when the row and line counts differ, and importLines then fills only as many rows as both
 * counts allow. kColumns ties each dialog string id to a record field and a CLI name, and both
 * lookups search it linearly.
 */
#include "core/editing/TagLineImport.h"

#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/base/Text.h"
#include "core/base/TextFile.h"
#include "core/catalogue/FileContent.h"

#include <algorithm>
#include <filesystem>

namespace rh {
namespace {

// The string ids are not ascending here (202 comes before 201), so callers look a column up by id
// or name, not by its position.
constexpr ImportColumnInfo kColumns[] = {
    {200, ListText::Titel, "titel"},
    {202, ListText::Album, "album"},
    {201, ListText::Interpret, "interpret"},
    {203, ListText::Genre, "genre"},
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The rest of `line` after a leading "12." or "12<Tab>" and the blanks, dots and tabs that
// follow; the whole line when it does not start that way.
std::string_view withoutTrackNumber(std::string_view line)
{
    // i ends after the leading digits and j after any blanks that follow them, so "12 . Titel"
    // loses its number as well. For "01<Tab>Titel", i = j = 2 and the tab is skipped, leaving
    // "Titel".
    size_t i = 0;
    while (i < line.size() && isDigit(line[i]))
        ++i;
    size_t j = i;
    while (j < line.size() && line[j] == ' ')
        ++j;
    // No digits, or nothing but digits and blanks ("1999"), or a digit run followed by something
    // other than '.' or a tab ("12 Titel") leaves the line whole.
    if (i == 0 || j == line.size() || (line[j] != '.' && line[j] != '\t'))
        return line;
    while (j < line.size() && (line[j] == '.' || line[j] == '\t' || line[j] == ' '))
        ++j;
    return line.substr(j);
}

} // namespace

std::span<const ImportColumnInfo> importColumns() { return kColumns; }

const ImportColumnInfo* importColumnByString(int stringId)
{
    const auto it = std::find_if(std::begin(kColumns), std::end(kColumns), [&](const auto& c) { return c.stringId == stringId; });
    return it == std::end(kColumns) ? nullptr : &*it;
}

const ImportColumnInfo* importColumnNamed(std::string_view cliName)
{
    const auto it = std::find_if(std::begin(kColumns), std::end(kColumns), [&](const auto& c) { return cliName == c.cliName; });
    return it == std::end(kColumns) ? nullptr : &*it;
}

std::string cleanTagLine(std::string_view line)
{
    std::string text(line);
    // The CR of a CR LF line end is still here after the split at '\n'; as a blank it is trimmed
    // away.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // Trimming before the number test lets " 3. Titel" lose its "3." too.
    text = trimmed(std::string(withoutTrackNumber(trimmed(text))));
    // "Song (Live)" becomes "Song", while a "(" at the start leaves an empty prefix and keeps the
    // line whole.
    if (const size_t bracket = text.find('('); bracket != std::string::npos && !trimmed(text.substr(0, bracket)).empty())
        text = trimmed(text.substr(0, bracket));
    return text;
}

std::vector<std::string> tagLinesOf(std::string_view bytes)
{
    const std::string text = textFileToUtf8(bytes);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        // find gives npos after the last '\n', and the min clamps it so that a last line without a
        // line break is still read.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = cleanTagLine(std::string_view(text).substr(start, end - start));
        if (!line.empty())
            lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

TagLinesResult readTagLines(const std::string& path)
{
    TagLinesResult result;
    std::error_code ec;
    // When the size cannot be read, ec is set and the size check is skipped; FileContent then
    // reports the error.
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxTagFileBytes) {
        result.message = format("Die Datei „%s“ ist größer als 1 MB und wird nicht eingelesen.", path);
        return result;
    }
    FileContent content(path);
    // ok is tested again after fill, because the read itself can fail.
    const size_t filled = content.ok() ? content.fill(content.size()) : 0;
    if (!content.ok()) {
        result.message = content.errorText();
        return result;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(content.data()), filled);
    // Text in UTF-16 holds zero bytes for every ASCII character, so such a file is refused here
    // along with binary files.
    if (bytes.find('\0') != std::string_view::npos) {
        result.message = format("Die Datei „%s“ ist keine Textdatei.", path);
        return result;
    }
    result.ok = true;
    result.lines = tagLinesOf(bytes);
    return result;
}

// The third argument is the smaller count, the number of rows importLines will fill: 3 rows and 5
// lines give (3, 5, 3).
std::optional<std::string> importQuestion(size_t rows, size_t lines)
{
    const auto r = static_cast<long long>(rows);
    const auto l = static_cast<long long>(lines);
    if (rows < lines)
        return format(loadString(454), r, l, r);
    if (rows > lines)
        return format(loadString(455), r, l, l);
    return std::nullopt;
}

int importLines(std::span<CListData* const> rows, const std::vector<std::string>& lines, ListText field)
{
    // Extra lines are dropped and extra rows keep their text.
    const size_t count = std::min(rows.size(), lines.size());
    for (size_t i = 0; i < count; ++i)
        rows[i]->setText(field, lines[i]);
    return static_cast<int>(count);
}

} // namespace rh
