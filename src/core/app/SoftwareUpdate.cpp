/*
 * Supplies the title and the German text of the software-update box, which says that the system's
 * package manager installs and updates the program and names the installed version.
 */
#include "core/app/SoftwareUpdate.h"

#include "core/base/ProgramVersion.h"

namespace rh {

std::string softwareUpdateTitle()
{
    return "Software - Update";
}

std::string softwareUpdateText()
{
    return "Rillenhof wird über die Paketverwaltung Ihres Systems installiert und aktualisiert "
           "(zum Beispiel mit der Softwareverwaltung des Desktops oder mit \"apt upgrade\"). "
           "Das Programm selbst lädt nichts herunter und startet kein Aktualisierungsprogramm.\n\n"
           "Installierte Version: " + programVersionText();
}

} // namespace rh
