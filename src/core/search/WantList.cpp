/*
 * Reads the want list of the CSV search. readWantList checks that the file exists, loads it whole
 * through FileContent and passes the bytes to parseWantList. parseWantList converts them to UTF-8
 * text, cuts it into lines and splits each line with fieldsOf into number, artist and title,
 * dropping a first line that names the columns. The search cuts an entry's artist and title with
 * firstCharacters and tests records with matchesWantPrefixes, which compares through
 * startsWithNoCaseAZ with only A to Z folded.
 */
#include "core/search/WantList.h"

#include "core/base/Text.h"
#include "core/base/TextFile.h"
#include "core/catalogue/FileContent.h"
#include "core/catalogue/ListData.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace rh {
namespace {

// Fields past the third are never read: fieldsOf stops at this count and pads shorter lines up to
// it.
constexpr size_t kFields = 3;

char foldAZ(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The fields of one line: split at ";" outside double quotes, each trimmed and unquoted.
std::vector<std::string> fieldsOf(std::string_view line)
{
    std::vector<std::string> fields;
    size_t pos = 0;
    // Example: the line ` "Smith; J" ;Song` gives "Smith; J", "Song" and an empty third field, and
    // an unterminated quote takes the rest of the line.
    while (fields.size() < kFields) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        std::string field;
        if (pos < line.size() && line[pos] == '"') {
            ++pos;
            while (pos < line.size()) {
                if (line[pos] == '"') {
                    // A doubled quote inside quotes is one literal quote, and a lone quote closes
                    // the field.
                    if (pos + 1 < line.size() && line[pos + 1] == '"') {
                        field.push_back('"');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field.push_back(line[pos++]);
            }
            // Anything between the closing quote and the separator belongs to the field.
            const size_t end = std::min(line.find(';', pos), line.size());
            field += trimmed(line.substr(pos, end - pos));
            pos = end;
        } else {
            const size_t end = std::min(line.find(';', pos), line.size());
            field = trimmed(line.substr(pos, end - pos));
            pos = end;
        }
        fields.push_back(std::move(field));
        if (pos >= line.size())
            break;
        ++pos; // the ";"
    }
    fields.resize(kFields);
    return fields;
}

} // namespace

namespace {

// Equal length plus a matching prefix means the whole words match with A to Z folded.
bool sameWordNoCaseAZ(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && startsWithNoCaseAZ(a, b);
}

} // namespace

std::vector<WantEntry> parseWantList(std::string_view bytes)
{
    const std::string text = textFileToUtf8(bytes);
    std::vector<WantEntry> entries;
    bool headerSeen = false;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string raw = text.substr(start, end - start);
        std::replace(raw.begin(), raw.end(), '\r', ' ');
        const std::string line = trimmed(raw);
        start = end + 1;
        if (line.empty())
            continue;
        std::vector<std::string> f = fieldsOf(line);
        // A first line "Nr;Interpret;Titel" names the columns (the format as documented).
        const bool first = entries.empty() && !headerSeen;
        headerSeen = true;
        if (first && sameWordNoCaseAZ(f[0], "Nr") && sameWordNoCaseAZ(f[1], "Interpret") && sameWordNoCaseAZ(f[2], "Titel"))
            continue;
        entries.push_back({std::move(f[0]), std::move(f[1]), std::move(f[2])});
    }
    return entries;
}

WantListRead readWantList(const std::string& path)
{
    WantListRead result;
    struct stat st {};
    // Only a path that does not exist counts as missing. Any other stat failure, such as no
    // permission, goes on to the read, which then reports its own error.
    if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        result.missing = true;
        return result;
    }
    FileContent content(path);
    if (content.ok())
        content.fill(content.size());
    // Checked again because fill can leave the content in error after the open succeeded.
    if (!content.ok()) {
        result.error = content.errorText();
        return result;
    }
    result.ok = true;
    result.entries = parseWantList(std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
    return result;
}

std::string firstCharacters(std::string_view text, int count)
{
    size_t pos = 0;
    // Each step moves pos past one character, so count 2 on "Äpfel" in UTF-8 keeps the three bytes
    // of "Äp", and a count of 0 or less gives an empty text.
    for (int n = 0; n < count && pos < text.size(); ++n)
        nextCodePoint(text, pos);
    return std::string(text.substr(0, pos));
}

bool startsWithNoCaseAZ(std::string_view field, std::string_view prefix)
{
    // A to Z are single bytes in UTF-8 and no byte of a longer character, so comparing the
    // bytes folded compares the characters; a prefix of whole characters ends on a boundary.
    if (field.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (foldAZ(field[i]) != foldAZ(prefix[i]))
            return false;
    return true;
}

bool matchesWantPrefixes(const CListData& record, std::string_view artist, std::string_view title)
{
    return startsWithNoCaseAZ(record.interpret(), artist) && startsWithNoCaseAZ(record.titel(), title);
}

} // namespace rh
