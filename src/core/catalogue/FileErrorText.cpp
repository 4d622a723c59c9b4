#include "core/catalogue/FileErrorText.h"

#include "core/base/Format.h"

#include <cerrno>
#include <cstring>

namespace rh {

std::string fileErrorText(int error)
{
    switch (error) {
    case ENOENT: return "Die Datei oder das Verzeichnis ist nicht vorhanden";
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
    case kErrorNotRegularFile: return "Der Name bezeichnet keine gewöhnliche Datei";
    case kErrorOwnerNotKept: return "Eigentümer und Gruppe der Datei können nicht beibehalten werden";
    case kErrorAttributesNotKept:
        return "Die erweiterten Attribute oder die Zugriffsrechteliste der Datei können nicht übernommen werden";
    case kErrorChangedMeanwhile: return "Die Datei wurde geändert, während sie kopiert oder geschrieben wurde";
    default: return format("Systemfehler %d (%s)", error, std::strerror(error));
    }
}

} // namespace rh
