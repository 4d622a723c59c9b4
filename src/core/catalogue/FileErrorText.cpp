/*
 * Turns a system error number, or one of the program's own negative codes declared in the header,
 * into a German sentence for messages about files; any number the switch does not list gets a
 * generic text that still carries the number.
 */
#include "core/catalogue/FileErrorText.h"

#include "core/base/Format.h"

#include <cerrno>

namespace rh {

std::string fileErrorText(int error)
{
    // The errno constants are positive, so the program's own codes, all negative, share this
    // switch without clashing with any of them.
    switch (error) {
    case ENOENT: return "Die Datei oder das Verzeichnis ist nicht vorhanden";
    // EACCES and EPERM give the user the same sentence, since both mean the request was refused.
    case EACCES:
    case EPERM: return "Zugriff verweigert";
    case ENOSPC: return "Kein Speicherplatz mehr auf dem Datenträger";
    case EDQUOT: return "Das Speicherkontingent ist erschöpft";
    case EROFS: return "Der Datenträger ist schreibgeschützt";
    case EISDIR: return "Der Name bezeichnet ein Verzeichnis";
    case ENOTDIR: return "Ein Teil des Pfades ist kein Verzeichnis";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang";
    case EFBIG: return "Die Datei ist zu groß";
    case EIO: return "Ein-/Ausgabefehler";
    case EBUSY: return "Die Datei wird gerade benutzt";
    case EEXIST: return "Eine Datei dieses Namens ist schon vorhanden";
    case EFAULT: return "Ungültige Speicheradresse";
    case EINVAL: return "Ungültiges Argument";
    case EBADF: return "Ungültiger Dateideskriptor";
    case EINTR: return "Der Systemaufruf wurde unterbrochen";
    case EAGAIN: return "Die Ressource ist vorübergehend nicht verfügbar";
    case ENOMEM: return "Nicht genügend Arbeitsspeicher";
    case EMFILE: return "Zu viele offene Dateien in diesem Programm";
    case ENFILE: return "Zu viele offene Dateien im System";
    case ELOOP: return "Zu viele Ebenen symbolischer Verknüpfungen";
    case EXDEV: return "Die Verknüpfung über Dateisystemgrenzen hinweg ist nicht möglich";
    case ENOTEMPTY: return "Das Verzeichnis ist nicht leer";
    case EMLINK: return "Zu viele Verknüpfungen";
    case ETXTBSY: return "Die Programmdatei wird gerade ausgeführt";
    case ENXIO: return "Das Gerät oder die Adresse ist nicht vorhanden";
    case ENODEV: return "Das Gerät ist nicht vorhanden";
    case ESPIPE: return "Die Datei erlaubt keinen wahlfreien Zugriff";
    case EPIPE: return "Die Gegenseite der Verbindung ist geschlossen";
    case EOVERFLOW: return "Der Wert ist zu groß für den Datentyp";
    case EOPNOTSUPP: return "Der Vorgang wird nicht unterstützt";
    case ENOSYS: return "Die Funktion ist nicht verfügbar";
    case ENOLCK: return "Keine Sperren verfügbar";
    case ESTALE: return "Veraltete Dateikennung eines Netzlaufwerks";
    case ETIMEDOUT: return "Zeitüberschreitung";
    case ENOTCONN: return "Keine Verbindung";
    case ECONNREFUSED: return "Die Verbindung wurde abgelehnt";
    case EHOSTUNREACH: return "Der Rechner ist nicht erreichbar";
    case ENOMEDIUM: return "Kein Datenträger eingelegt";
    case EILSEQ: return "Ungültige Zeichenfolge";
    case ECANCELED: return "Der Vorgang wurde abgebrochen";
    case ENODATA: return "Keine Daten vorhanden";
    // These four are the program's own conditions, not errno values; each needs its own text
    // because strerror-style wording does not exist for them.
    case kErrorNotRegularFile: return "Der Name bezeichnet keine gewöhnliche Datei";
    case kErrorOwnerNotKept: return "Eigentümer und Gruppe der Datei können nicht beibehalten werden";
    case kErrorAttributesNotKept:
        return "Die erweiterten Attribute oder die Zugriffsrechteliste der Datei können nicht übernommen werden";
    case kErrorChangedMeanwhile: return "Die Datei wurde geändert, während sie kopiert oder geschrieben wurde";
    // A number with no case, including any other negative value, ends here, so 71 gives
    // "Systemfehler Nr. 71" and the user still sees which error it was.
    default: return format("Systemfehler Nr. %d", error);
    }
}

} // namespace rh
