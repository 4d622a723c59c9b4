/*
 * Refreshes a record from a freshly read one, keeping the catalogue's own fields where the file
 * left them empty.
 */
#include "core/catalogue/RecordRefresh.h"

#include "core/catalogue/ListData.h"

#include <string>
#include <utility>
#include <vector>

namespace rh {

void refreshRecordFromFile(CListData& record, const CListData& fresh)
{
    static constexpr ListText kOwn[] = {ListText::Suchbegriff, ListText::Bewertung, ListText::Tempo,
                                        ListText::Albumzusatz, ListText::CoInterpret, ListText::User1,
                                        ListText::User2,       ListText::User3};
    // Values are copied into strings because copyFrom overwrites the record they come from; for
    // example, an empty fresh Tempo keeps the record's 120.
    std::vector<std::pair<ListText, std::string>> kept;
    for (ListText field : kOwn)
        if (fresh.text(field).empty() && !record.text(field).empty())
            kept.emplace_back(field, std::string(record.text(field)));
    record.copyFrom(fresh);
    for (const auto& [field, value] : kept)
        record.setText(field, value);
}

} // namespace rh
