/*
 * Holds the desktop program's help entries and formats them into the `--help` text, with the name
 * column padded so all help texts line up.
 */
#include "core/app/DesktopHelp.h"

namespace rh {

const std::vector<DesktopOptionHelp>& desktopOptionHelp()
{
    // Built on the first call; the returned reference stays valid for the whole run.
    static const std::vector<DesktopOptionHelp> options {
        {"DATEI.rhof", "Diese Projektdatei öffnen (auch als file://-Adresse). Läuft das Programm schon, öffnet es "
                       "die Datei in seinem Fenster."},
        {"--help", "Diese Hilfe ausgeben und beenden."},
        {"--version", "Die Programmversion ausgeben und beenden."},
        {"--", "Was folgt, ist ein Dateiname, auch wenn es mit \"-\" beginnt."},
    };
    return options;
}

std::string desktopHelpText()
{
    std::string out = std::string("Aufruf: ") + kDesktopUsage + "\n" + kDesktopSummary + ".\n\n";
    for (const DesktopOptionHelp& o : desktopOptionHelp()) {
        out += "  " + o.name;
        // Pads every name to 14 characters, so "--help" (6) gets 8 spaces and "DATEI.rhof" (10)
        // gets 4. Names of 14 characters or more get a single space.
        out += o.name.size() < 14 ? std::string(14 - o.name.size(), ' ') : std::string(" ");
        out += o.help + "\n";
    }
    out += "\nDazu die Optionen von Qt (etwa -platform, -style). Für die Befehlszeile siehe rillenhof-cli --help.\n";
    return out;
}

} // namespace rh
