/*
 * Writes the two German manual pages as roff text. cliManPage assembles the command reference from
 * the help tables: the sorted commands with their option docs, the shared row-scope options, the
 * global options and the exit codes; desktopManPage writes the short page of the window program.
 * Text passes through roff, which escapes backslashes and a leading dot or quote, and names and
 * command lines through literal, which also turns each hyphen into a roff minus. Both pages share
 * the header, environment and files sections, so a change there shows in both.
 */
#include "cli/ManPage.h"

#include "cli/CliHelp.h"
#include "core/app/DesktopHelp.h"
#include "core/base/ProgramVersion.h"

#include <algorithm>

namespace rhcli {
namespace {

// Text for roff: a backslash printed as one, a leading dot or quote not read as a request.
std::string roff(std::string_view text)
{
    // Starts at a line start, so a leading dot in the very first character is escaped too.
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        if (lineStart && (c == '.' || c == '\''))
            out += "\\&";
        // "\e" prints a backslash, so "a\b" stays as it is on the page.
        if (c == '\\')
            out += "\\e";
        else
            out += c;
        lineStart = c == '\n';
    }
    return out;
}

// An option or command line: every "-" a real minus, so that it can be searched and copied.
std::string literal(std::string_view text)
{
    // Runs roff first; the "\e" and "\&" it inserts contain no hyphen, so this pass leaves them
    // intact and "--typ" becomes "\-\-typ".
    std::string out;
    for (const char c : roff(text))
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

std::string header(const char* name, const char* title)
{
    // A roff comment line, then .TH with section 1, an empty date, "Rillenhof" plus the program
    // version as source, and the given manual title.
    return std::string(".\\\" Erzeugt von rillenhof-cli manpage aus den Tabellen der Hilfe; nicht von Hand ändern.\n")
        + ".TH " + name + " 1 \"\" \"Rillenhof " + rh::programVersionText() + "\" \"" + title + "\"\n";
}

void appendOption(std::string& out, const OptionDoc& o)
{
    // A tagged paragraph: the option name in bold, its placeholder in italics.
    out += ".TP\n\\fB" + literal(o.name) + "\\fR";
    if (!o.placeholder.empty())
        out += " \\fI" + literal(o.placeholder) + "\\fR";
    out += "\n" + roff(o.help);
    // Lists the choices only when the placeholder does not already show them with '|': a
    // placeholder "MODUS" gets " Werte: ..." appended, while "abr|cbr" does not.
    if (o.kind == ValueKind::Choice && o.placeholder.find('|') == std::string::npos)
        out += " Werte: " + roff(o.choices) + ".";
    out += "\n";
}

std::string filesSection()
{
    // Shared by both pages.
    return ".SH DATEIEN\n"
           ".TP\n.I *.rhof\nProjektdateien: die Datensätze der Audiodateien, ihre Kennzeichen und Verzeichnisersetzungen.\n"
           ".TP\n.I $XDG_CONFIG_HOME/Rillenhof/Rillenhof.ini\n"
           "Die Einstellungen (ohne XDG_CONFIG_HOME: ~/.config/Rillenhof/Rillenhof.ini). rillenhof-cli liest daraus "
           "Beschriftungen und Vorgaben; nur \\fBsettings set\\fR schreibt hinein.\n"
           ".TP\n.I $XDG_STATE_HOME/rillenhof/\n"
           "Das Journal der Dateiänderungen, aus dem sie rückgängig gemacht werden können "
           "(ohne XDG_STATE_HOME: ~/.local/state/rillenhof/).\n"
           ".TP\n.I $XDG_CACHE_HOME/rillenhof/\n"
           "Zwischenspeicher, die jederzeit neu berechnet werden können, etwa Fingerabdrücke und Prüfsummen der "
           "Audiodaten (ohne XDG_CACHE_HOME: ~/.cache/rillenhof/); Löschen schadet nicht.\n";
}

std::string environmentSection()
{
    // Shared by both pages.
    return ".SH UMGEBUNGSVARIABLEN\n"
           ".TP\n.B XDG_CONFIG_HOME\", \"XDG_STATE_HOME\", \"XDG_CACHE_HOME\nWo Einstellungen, Journal und "
           "Zwischenspeicher liegen (siehe DATEIEN).\n"
           ".TP\n.B TERM\nBei \\fBdumb\\fR keine Fortschrittszeile.\n";
}

} // namespace

std::string cliManPage()
{
    std::string out = header("RILLENHOF-CLI", "Rillenhof");
    out += ".SH BEZEICHNUNG\nrillenhof-cli \\- Audiodateien auf der Befehlszeile katalogisieren, suchen und bearbeiten\n";
    // The synopsis lines are separated by .br so each call form stays on its own line.
    out += ".SH ÜBERSICHT\n.B rillenhof-cli\n.I BEFEHL\n.RI [ ARGUMENTE ]\n.br\n"
           ".B rillenhof-cli help\n.I BEFEHL\n.br\n.B rillenhof-cli \\-\\-help\n.br\n.B rillenhof-cli \\-\\-version\n";
    out += ".SH BESCHREIBUNG\n"
           "\\fBrillenhof-cli\\fR erreicht jede Massenoperation von \\fBrillenhof\\fR(1) ohne Bildschirm: Ordner in "
           "ein Projekt einlesen, Zeilen auflisten, suchen, sortieren, exportieren, Tags schreiben, Dateien umbenennen, "
           "kopieren und konvertieren. Ergebnisse stehen auf der Standardausgabe (UTF-8, eine Zeile je Ergebnis), "
           "Dateien, die fehlschlugen, auf der Standardfehlerausgabe unter ihrer Überschrift.\n"
           ".PP\nEin Befehl, der das Projekt ändert, speichert es an Ort und Stelle oder mit \\fB\\-o\\fR unter "
           "neuem Namen; ein Befehl, der Dateien ändert, hat einen Probelauf (\\fB\\-\\-probelauf\\fR), der nur "
           "ausgibt, was geschähe.\n"
           ".PP\nLaufen Befehle über viele Dateien, zeigen sie auf einem Terminal eine Fortschrittszeile auf der "
           "Standardfehlerausgabe: erledigte von allen Dateien, Dateien je Sekunde, die verbleibende Zeit und die "
           "laufende Datei. Ist die Standardfehlerausgabe kein Terminal, oder mit \\fB\\-\\-still\\fR, erscheint "
           "sie nicht. Die Standardausgabe bleibt davon unberührt.\n"
           ".PP\n\\fBlist\\fR, \\fBsearch\\fR, \\fBprobe\\fR, \\fBtags\\fR, \\fBinfo\\fR und \\fBstats\\fR geben mit "
           "\\fB\\-\\-json\\fR ein JSON-Dokument aus. Texte sind UTF-8; ein Byte eines Pfads, das kein gültiges "
           "UTF-8 ist, steht als \\fB\\eudcXX\\fR (U+DC00 plus das Byte, wie Pythons \"surrogateescape\"), so "
           "dass der Pfad Byte für Byte erhalten bleibt.\n";

    out += ".SH BEFEHLE\n";
    // One subsection per command in the order of sortedCommands: the usage line, then the summary
    // with a period added.
    for (const Command& c : sortedCommands()) {
        out += ".SS " + literal(c.name) + "\n";
        out += ".B rillenhof\\-cli " + literal(c.usage) + "\n.br\n" + roff(c.summary) + ".\n";
        const CommandDoc* doc = commandDoc(c.name);
        // The longer details only when the command has docs and they are not empty.
        if (doc && !doc->details.empty())
            out += roff(doc->details) + "\n";
        const auto& scope = rowScopeOptionDocs();
        bool scoped = false;
        // An option equal in name and help to a row-scope option is left out here and stands for
        // one "[Bereich]" entry; a same-named option with other help is listed in full.
        for (const OptionDoc& o : optionsOf(c.name)) {
            if (std::any_of(scope.begin(), scope.end(), [&](const OptionDoc& s) { return s.name == o.name && s.help == o.help; }))
                scoped = true;
            else
                appendOption(out, o);
        }
        if (scoped)
            out += ".TP\n.B [Bereich]\nDie Zeilen, auf die der Befehl wirkt (siehe BEREICH).\n";
    }

    out += ".SH BEREICH\n"
           "Ein Befehl auf einem Projekt wirkt auf alle Datensätze in gespeicherter Reihenfolge, außer diese Optionen "
           "grenzen sie ein (in dieser Reihenfolge): die Suchkriterien wie im Suchdialog, dann \\fB\\-\\-markierte\\fR, "
           "dann \\fB\\-\\-zeilen\\fR. Jede Suchoption gibt es auch als \\fB\\-\\-suche\\-NAME\\fR (etwa "
           "\\fB\\-\\-suche\\-titel\\fR). Ein Befehl gibt diesen Namen nie eine eigene Bedeutung.\n";
    // The shared row-scope options are described once, in this section.
    for (const OptionDoc& o : rowScopeOptionDocs())
        appendOption(out, o);

    out += ".SH OPTIONEN\nFür alle Befehle:\n";
    // --help is built here with ValueKind::None, so no choices are appended.
    appendOption(out, {"--help", {}, ValueKind::None, "Die Hilfe des Befehls ausgeben (wie help BEFEHL).", {}});
    appendOption(out, quietOptionDoc());
    out += ".TP\n.B \\-\\-version\nDie Programmversion ausgeben (ohne Befehl).\n";

    out += ".SH EXIT-STATUS\n";
    // One tagged paragraph per exit code from the table, with a period after its meaning.
    for (const ExitCodeDoc& e : exitCodeDocs())
        out += ".TP\n.B " + std::to_string(e.code) + "\n" + roff(e.meaning) + ".\n";

    out += environmentSection();
    out += filesSection();
    out += ".SH BEISPIELE\n";
    const std::pair<const char*, const char*> examples[] = {
        {"Einen Ordner in ein neues Projekt einlesen:", "rillenhof-cli scan ~/Musik -o musik.rhof"},
        {"Titel, Interpret und Jahr aller Zeilen:", "rillenhof-cli list musik.rhof --columns 1,2,6"},
        {"Die Titel der Beatles aus den 60ern als JSON, weiter mit jq:",
         "rillenhof-cli search musik.rhof --interpret Beatles --jahr-von 1960 --jahr-bis 1969 --json | jq -r '.zeilen[].titel'"},
        {"Was das Schreiben der Tags täte, dann schreiben:",
         "rillenhof-cli write-tags musik.rhof --felder titel,interpret --markierte --probelauf\n"
         "rillenhof-cli write-tags musik.rhof --felder titel,interpret --markierte"},
        {"Dateien nach ihren Tags umbenennen:", "rillenhof-cli rename musik.rhof --muster '%artist% - %title%'"},
        {"Die Zeilen 1 bis 20 nach Interpret/Jahr - Album kopieren:",
         "rillenhof-cli arrange musik.rhof --wurzel /media/stick --zeilen 1-20"},
        {"Als Excel-Arbeitsmappe exportieren:", "rillenhof-cli export musik.rhof --xlsx musik.xlsx --spalten 2,1,3,6"},
        {"WAV-Dateien mit 192 kbit/s nach MP3 konvertieren:",
         "rillenhof-cli convert musik.rhof --ausgabe ~/mp3 --typ cbr --bitrate 192 --typen wav"},
        {"Einlesen in einem Skript, ohne Fortschrittszeile:", "rillenhof-cli scan ~/Musik -o musik.rhof --still"},
    };
    // Each example is its description, then the command indented and unfilled so the line break in
    // a two-line example is kept; literal makes its hyphens minus signs.
    for (const auto& [what, command] : examples)
        out += ".PP\n" + roff(what) + "\n.PP\n.RS\n.nf\n" + literal(command) + "\n.fi\n.RE\n";
    out += ".SH SIEHE AUCH\n.BR rillenhof (1),\n.BR jq (1)\n";
    return out;
}

std::string desktopManPage()
{
    std::string out = header("RILLENHOF", "Rillenhof");
    // The summary comes from the desktop help table and is escaped like any text.
    out += ".SH BEZEICHNUNG\nrillenhof \\- " + roff(rh::kDesktopSummary) + "\n";
    out += ".SH ÜBERSICHT\n.B rillenhof\n.RI [ DATEI.rhof ]\n";
    out += ".SH BESCHREIBUNG\n"
           "\\fBrillenhof\\fR ist ein Katalog für Audiodateien (MP3, WAV, MIDI, WMA, M4A): Ordner einlesen, "
           "Datensätze suchen, sortieren und bearbeiten, Tags schreiben, Dateien umbenennen, kopieren, "
           "konvertieren und abspielen. Ein Projekt ist eine Datei mit der Endung \\fI.rhof\\fR. Es läuft "
           "nur eine Instanz je Benutzer: ein zweiter Aufruf gibt seine Datei an das laufende Programm weiter.\n"
           ".PP\nAlles, was das Programm in großen Mengen tut, geht auch ohne Fenster mit \\fBrillenhof\\-cli\\fR(1).\n";
    out += ".SH OPTIONEN\n";
    // Each desktop option as a tagged paragraph with its name in bold.
    for (const rh::DesktopOptionHelp& o : rh::desktopOptionHelp())
        out += ".TP\n.B " + literal(o.name) + "\n" + roff(o.help) + "\n";
    out += ".PP\nDazu die Optionen von Qt, etwa \\fB\\-platform\\fR und \\fB\\-style\\fR.\n";
    out += ".SH EXIT-STATUS\n0, wenn das Programm normal beendet wurde oder die Datei an das laufende Programm "
           "übergeben hat; sonst nicht 0.\n";
    out += environmentSection();
    out += filesSection();
    // A fixed example call with a project file.
    out += ".SH BEISPIELE\n.PP\n.RS\n.nf\nrillenhof ~/Musik/musik.rhof\n.fi\n.RE\n";
    out += ".SH SIEHE AUCH\n.BR rillenhof\\-cli (1)\n";
    return out;
}

} // namespace rhcli
