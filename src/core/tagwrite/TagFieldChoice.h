#pragma once
// Which record fields a tag write takes (the fifteen boxes of the tags dialog, the names of the
// command line's --felder), and the write request they make of one record.
#include "core/tagwrite/TagWriteRequest.h"

#include <array>
#include <bitset>
#include <optional>
#include <string_view>

class CListData;

namespace rh {

enum class TagWriteField { Titel, Interpret, Album, Kommentar, Suchbegriff, Genre, Track, Jahr, Bewertung, Tempo,
                      Albumzusatz, CoInterpret, User1, User2, User3 };
constexpr size_t kTagWriteFieldCount = 15;

struct TagWriteFieldInfo {
    TagWriteField field;
    std::string_view cliName; // "titel", "cointerpret" …
    int column;               // COL_… of the record field
};

const std::array<TagWriteFieldInfo, kTagWriteFieldCount>& tagWriteFieldTable();
std::optional<TagWriteField> tagFieldByName(std::string_view cliName);

struct TagWriteChoice {
    std::bitset<kTagWriteFieldCount> fields;
    std::optional<PictureData> picture;
    bool removePictures = false;
    bool strip = false;

    bool has(TagWriteField f) const { return fields.test(static_cast<size_t>(f)); }
    void set(TagWriteField f, bool on = true) { fields.set(static_cast<size_t>(f), on); }
    // Something to write: a field, a picture or the removal of the pictures ("Bereinigen" alone
    // does not count).
    bool anythingChosen() const { return fields.any() || picture || removePictures; }
};

TagWriteRequest requestFromRecord(const CListData& record, const TagWriteChoice& choice);

} // namespace rh
