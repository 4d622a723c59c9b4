/*
 * Maps each archive error to a German message text for display.
 */
#include "core/catalogue/ArchiveError.h"

namespace rh {

std::string archiveErrorText(ArchiveError error)
{
    switch (error) {
    case ArchiveError::None: return "kein Fehler";
    case ArchiveError::Truncated: return "Die Daten enden vorzeitig oder eine Längenangabe ist größer als der Rest der Datei";
    case ArchiveError::BadObjectTag: return "Ungültige Objektkennung";
    case ArchiveError::BadClassIndex: return "Verweis auf eine unbekannte Klasse";
    case ArchiveError::WrongClass: return "Unerwartete Klasse";
    case ArchiveError::UnknownSchema: return "Unbekannte Schemanummer";
    case ArchiveError::ObjectReference: return "Unerwarteter Verweis auf ein früheres Objekt";
    }
    // Reached only for a value outside the listed enumerators, such as an integer cast to
    // ArchiveError.
    return "Unbekannter Fehler";
}

} // namespace rh
