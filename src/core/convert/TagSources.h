#pragma once
// Where each tag value of a converted file comes from ("MP3 Tag Optionen"): nothing, the
// record's value, or a fixed text. Stored in section MP3_Encoder_Optionen as "%d|%s" under the
// key of the field; a missing key means "nothing".
#include "core/convert/PrivateTag.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class CListData;

namespace rh {

class Profile;

enum class TagSourceKind { Empty = 1, Record = 2, Text = 3 };

struct TagSource {
    TagSourceKind kind = TagSourceKind::Empty;
    std::string text; // for Text

    bool operator==(const TagSource&) const = default;
};

// The fifteen tag fields, in the order of the table of keys.
enum class TagField {
    Titel, Interpret, Album, Jahr, Kommentar, Track, Genre,
    Suchbegriff, Bewertung, Tempo, User1, User2, User3, AlbumZusatz, InterpretZusatz,
};
inline constexpr int kTagFieldCount = 15;

struct TagFieldInfo {
    TagField field;
    std::string_view key;    // "Tag_Titel" …
    std::string_view option; // the encoder option ("--tt" …), empty for a private entry
    int privateEntry;        // 0 … 7, or -1 for an encoder option
};
const std::array<TagFieldInfo, kTagFieldCount>& tagFieldTable();
const TagFieldInfo& tagFieldInfo(TagField field);

// "%d|%s" of a source, and back; nothing for a value that names no source.
std::string tagSourceText(const TagSource& source);
std::optional<TagSource> parseTagSource(std::string_view value);

// What a choice shows: "<ohne Eintrag>" (233), "<Eintrag aus der Klangkartei verwenden>" (234) or the text.
std::string tagSourceLabel(const TagSource& source);
// A text typed into a choice, blanks trimmed: one of the two fixed entries, or a fixed text
// (nothing typed is "<ohne Eintrag>").
TagSource typedTagSource(std::string_view typed);

using TagSources = std::array<TagSource, kTagFieldCount>;

TagSources loadTagSources(const Profile& profile);
void storeTagSources(Profile& profile, const TagSources& sources);

// The value of one field for a record; empty when it has none. A year or track of -1 (or
// any negative number) is no value.
std::string tagValue(const TagSource& source, TagField field, const CListData& record);

// The fifteen values of a record (indexed by TagField) and its eight private entries.
std::array<std::string, kTagFieldCount> tagValues(const TagSources& sources, const CListData& record);
CPrivateTag privateTagOf(const std::array<std::string, kTagFieldCount>& values);

} // namespace rh
