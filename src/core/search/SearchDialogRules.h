#pragma once
// The buttons of the search dialog as rules on the criteria the dialog shows: "Vorbelegen"
// (prefill from a record), "C" (one text in every text field) and "Rücksetzen".
#include "core/search/SearchCriteria.h"

#include <string>

class CListData;

namespace rh {

// "Vorbelegen" can be used while the list shows rows and at least one switch is on.
bool canPrefill(int displayedRows, const SearchPrefill& prefill);

// Copies the fields whose switch is on from the record; "Verzeichnis (Dateiname)" puts the
// drive and folder of the path into Dateiname. Criteria whose switch is off keep their text.
void prefillCriteria(SearchCriteria& criteria, const CListData& record);

// "C": the Interpret text into every other text criterion, linked with ODER, so one word is
// searched in all text fields.
void copyInterpretToAll(SearchCriteria& criteria);

// "Rücksetzen": UND, not inverted, the stored file types, no texts, no years, the empty entry
// in every drop-down. Scope, prefill switches and result sort stay.
void resetCriteria(SearchCriteria& criteria, const SearchFileTypes& storedTypes);

// The help text above the criteria.
std::string searchHelpText();

// The item of the history menu for entry `number` (from 1): "Historie 1" …
std::string historyItemText(int number);

} // namespace rh
