#pragma once
// The fields of a row that live in the catalogue only, and the re-reading of a row that keeps them.
#include "core/catalogue/ListText.h"

#include <array>
#include <string>

class CListData;

namespace rh {

// The user's own fields (the three user fields, search word, rating, tempo, album addition,
// co-artist) and the stored but hidden reserved text: the catalogue is where the user keeps
// them, a file retagged by another program does not speak for them.
inline constexpr std::array<ListText, 9> kCatalogueOnlyTexts {
    ListText::User1,      ListText::User2,       ListText::User3,
    ListText::Suchbegriff, ListText::Bewertung,  ListText::Tempo,
    ListText::Albumzusatz, ListText::CoInterpret, ListText::Reserviert,
};

// Takes the technical data, the tags, the file's date and size and the list date of `fresh`
// (the file read again); keeps the sort number, GUID, row flags (marks), the project file
// and kCatalogueOnlyTexts of `row`.
void takeFileData(CListData& row, const CListData& fresh);

// What a file says of itself when read (technical data and tags, not the catalogue's own
// fields), as one text: two records with the same key describe files that read the same.
std::string fileContentKey(const CListData& record);

// The row follows its file to `path`: the path and the list date change, nothing else.
void followFile(CListData& row, const std::string& path);

} // namespace rh
