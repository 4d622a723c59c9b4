#pragma once
// "Alle markierten Zeilen neu einlesen (auffrischen)" for one record: the file's new values are
// taken over as by copyFrom, but the catalogue's own fields (Suchbegriff, Bewertung, Tempo,
// Albumzusatz, CO-Interpret, the user fields), which a file holds only when they were written
// into it, keep the record's value where the file has none; refreshing never erases the
// user's catalogue work.
class CListData;

namespace rh {

void refreshRecordFromFile(CListData& record, const CListData& fresh);

} // namespace rh
