/*
 * Implements the search dialog's buttons as plain edits of a SearchCriteria. canPrefill and
 * prefillCriteria copy fields from one record, copyInterpretToAll spreads one text, and
 * resetCriteria clears. It also gives the dialog's fixed help and history texts.
 */
#include "core/search/SearchDialogRules.h"

#include "core/base/Format.h"
#include "core/base/PathText.h"
#include "core/catalogue/ListData.h"

namespace rh {

// Both are needed: at least one displayed row to copy from and one switch on. Zero rows or all
// switches off disable the button.
bool canPrefill(int displayedRows, const SearchPrefill& p)
{
    const bool anySwitch =
        p.album || p.interpret || p.titel || p.albumzusatz || p.kommentar || p.suchbegriff || p.verzeichnis;
    return displayedRows > 0 && anySwitch;
}

void prefillCriteria(SearchCriteria& c, const CListData& record)
{
    const SearchPrefill& p = c.prefill;
    if (p.titel)
        c.titel = record.titel();
    if (p.interpret)
        c.interpret = record.interpret();
    if (p.album)
        c.album = record.album();
    if (p.albumzusatz)
        c.albumzusatz = record.albumzusatz();
    if (p.kommentar)
        c.kommentar = record.kommentar();
    if (p.suchbegriff)
        c.suchbegriff = record.suchbegriff();
    // Only the folder part of the path, not the file name, becomes the Dateiname text.
    if (p.verzeichnis)
        c.dateiname = SplitPath::of(record.dateiname()).folder();
}

void copyInterpretToAll(SearchCriteria& c)
{
    // coInterpret is overwritten too. Years, bit rates, coding and drop-downs keep their values.
    for (std::string* field :
         {&c.titel, &c.album, &c.albumzusatz, &c.kommentar, &c.suchbegriff, &c.dateiname, &c.coInterpret})
        *field = c.interpret;
    // Without ODER, every text field would have to contain the text for a record to match.
    c.oder = true;
}

void resetCriteria(SearchCriteria& c, const SearchFileTypes& storedTypes)
{
    c.oder = false;
    c.umdrehen = false;
    c.fileTypes = storedTypes;
    // Clearing the coding together with both bit-rate texts removes the bit-rate criterion
    // entirely.
    c.coding.reset();
    for (std::string* field : {&c.titel, &c.interpret, &c.coInterpret, &c.album, &c.albumzusatz, &c.kommentar,
                               &c.suchbegriff, &c.dateiname, &c.jahrVon, &c.jahrBis, &c.bitRateVon, &c.bitRateBis, &c.genre, &c.tempo,
                               &c.bewertung, &c.user1, &c.user2, &c.user3})
        field->clear();
}

std::string searchHelpText()
{
    // The %s placeholder is filled with the same empty-field marker that TextQuery recognises.
    return format("Mehrere Suchbegriffe durch Semikolon (;) [entspricht ODER] oder durch Plus (+) [entspricht UND] "
                  "trennen.  %s = leeren Eintrag suchen.\n<xxxx> = Wortsuche\n\"xxxx\" = Genau diesen String suchen "
                  "(ohne Groß-/Kleinschreibung)",
                  "[*LEER*]");
}

std::string historyItemText(int number)
{
    return format("Historie %d", number);
}

} // namespace rh
