#pragma once
// Tags from file names, the reverse of "Tag - Dateiname": a pattern with the same placeholders
// (%track% - %artist% - %title%) is matched against each row's file name without extension, and
// each level before a "/" against one folder above it (%artist%/%album%/%track% %title%). The
// values found go into the row's fields; the fields the pattern leaves out stay as they are.
// Only the catalogue changes: writing the tags is a command of its own.
#include <array>
#include <cstdint>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CListData;
class CProjektData;

namespace rh {

enum class NameTagField : uint8_t { Titel, Interpret, Album, Jahr, Track, Genre, Kommentar, Suchbegriff };
inline constexpr size_t kNameTagFieldCount = 8;

struct NameTagFieldInfo {
    NameTagField field;
    const char* placeholder; // "%title%", as in "Tag - Dateiname"
    const char* label;       // the column's German heading
};
std::span<const NameTagFieldInfo> nameTagFields();

// What one file name gives: a value per field the pattern names, nothing for the others.
using NameTagValues = std::array<std::optional<std::string>, kNameTagFieldCount>;

class NameTagPattern {
public:
    // The pattern, or nothing with the German reason (empty, no placeholder, an unknown one,
    // an empty level).
    static std::optional<NameTagPattern> parse(std::string_view pattern, std::string* problem = nullptr);

    // The values in `nativePath`; nothing when the name (or a folder level) does not fit.
    std::optional<NameTagValues> match(std::string_view nativePath) const;
    bool uses(NameTagField field) const { return m_uses[static_cast<size_t>(field)]; }

private:
    struct Level {
        std::regex expression;
        std::vector<NameTagField> groups; // the field of each capture, in order
    };
    std::vector<Level> m_levels; // outermost folder first, the file name last
    std::array<bool, kNameTagFieldCount> m_uses {};
};

// One row of the preview: its file, and the values (nothing: the name does not fit).
struct NameTagRow {
    CListData* record = nullptr;
    std::string path; // native, after the directory substitution
    std::optional<NameTagValues> values;
};

std::vector<NameTagRow> previewNameTags(std::span<CListData* const> rows, const CProjektData& params,
                                        const NameTagPattern& pattern);

// The preview's text for a field: the value, or "< beibehalten >" where the pattern leaves the
// field out.
std::string nameTagCell(const NameTagRow& row, NameTagField field);

// Writes the values of the fitting rows into their records; the number of records changed.
int applyNameTags(std::span<const NameTagRow> rows);

} // namespace rh
