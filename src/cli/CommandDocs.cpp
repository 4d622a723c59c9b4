/*
 * Holds one description per command, built on the first lookup, with each command's operands, its
 * own options, whether it takes the row scope and whether it shows progress. makeScope builds the
 * row-scope options those commands share. optionsOf merges the sources in a fixed order: own
 * options, then row-scope options not already named, then --still. A registered command without an
 * entry is described by parsing its usage line with optionsInUsage. That parse knows only option
 * names and value placeholders, never help texts or choices.
 */
#include "cli/CommandDocs.h"

#include "cli/Command.h"

#include <algorithm>
#include <cctype>

namespace rhcli {
namespace {

using K = ValueKind;

// The five braced values follow OptionDoc's member order (name, placeholder, kind, help, choices).
// A flag has no placeholder and kind None.
OptionDoc flag(std::string name, std::string help)
{
    return {std::move(name), {}, K::None, std::move(help), {}};
}

// A value option with an empty choice list; an option of kind Choice goes through choice(), which
// fills the list.
OptionDoc value(std::string name, std::string placeholder, K kind, std::string help)
{
    return {std::move(name), std::move(placeholder), kind, std::move(help), {}};
}

// choices holds the allowed words separated by blanks, e.g. "alt neu" for --vbr-modus.
OptionDoc choice(std::string name, std::string placeholder, std::string choices, std::string help)
{
    return {std::move(name), std::move(placeholder), K::Choice, std::move(help), std::move(choices)};
}

// An operand entry (placeholder, kind, choices) of kind Project; some commands pass "P.rhof"
// instead of the default placeholder.
OperandDoc project(std::string placeholder = "DATEI.rhof")
{
    return {std::move(placeholder), K::Project, {}};
}

// -o and --ueberschreiben of the commands that change the project.
std::vector<OptionDoc> withSave(std::vector<OptionDoc> options)
{
    // Appended after the command's own options, so these two come last in its list. Here -o names
    // a project, unlike the -o of m3u or reduce-picture.
    options.push_back(value("-o", "AUS.rhof", K::Project,
                            "Das geänderte Projekt in diese Datei speichern statt in die gegebene."));
    options.push_back(flag("--ueberschreiben", "Eine vorhandene Datei bei -o ersetzen."));
    return options;
}

// Shared entries, copied into each command that lists them, so the same help text appears wherever
// they occur.
const OptionDoc kTrial = flag("--probelauf", "Nur ausgeben, was geschähe; keine Datei wird angefasst.");
const OptionDoc kJson = flag("--json", "Ein JSON-Dokument statt Text ausgeben (Pfade siehe README).");
const OptionDoc kListColumns =
    value("--columns", "LISTE", K::Columns, "Diese Spalten (Nummern 0 bis 28, durch Komma getrennt) ausgeben.");

// kTypes is also part of the row scope, so commands with rowScope get --typen from there; scan
// lists it among its own options.
const OptionDoc kTypes = choice("--typen", "LISTE", "mp3 wav midi wma m4a flac ogg opus aiff", "Nur diese Dateitypen, durch Komma getrennt.");

// Blank-separated choice words shared by find and replace; "alle" is offered as one more word
// beside the field names.
constexpr const char* kReplaceFields = "album albumzusatz bewertung dateiname genre interpret kommentar suchbegriff titel jahr alle";

std::vector<CommandDoc> makeDocs()
{
    std::vector<CommandDoc> d;
    // Each entry follows CommandDoc's member order: name, operands, options, rowScope, progress,
    // details. Here both flags are true, so optionsOf adds the row scope and --still.
    d.push_back({"arrange", {project("P.rhof")},
                 withSave({value("--wurzel", "ORDNER", K::Folder, "Der Wurzelordner der neuen Ordnerstruktur."),
                           choice("--struktur", "S", "jahr-album album interpret wurzel",
                                  "Die Ordnerstruktur: Interpret/Jahr - Album (jahr-album, Vorgabe), Interpret/Album, "
                                  "Interpret oder alles in den Wurzelordner."),
                           flag("--verschieben", "Verschieben statt kopieren (die Zeilen zeigen danach auf die neuen Dateien)."),
                           flag("--papierkorb", "Mit --verschieben: leer gewordene Ordner in den Papierkorb legen."),
                           flag("--vertauschen", "Interpret und Titel vertauschen."),
                           value("--ordner-interpret", "W", K::Text, "Interpret der Zielordner: ein Text oder \"< entfernen >\"."),
                           value("--ordner-album", "W", K::Text, "Album der Zielordner: ein Text oder \"< entfernen >\"."),
                           value("--ordner-jahr", "W", K::Text, "Jahr der Zielordner: ein Text oder \"< entfernen >\"."),
                           kTrial}),
                 true, true, "Kopiert oder verschiebt die Audiodateien der Zeilen in eine Ordnerstruktur nach Interpret, Jahr und Album."});
    // Not wrapped in withSave, so convert's list has neither -o nor --ueberschreiben.
    d.push_back({"convert", {project("P.rhof")},
                 {value("--ausgabe", "ORDNER", K::Folder, "Der Ordner für die neuen Dateien."),
                  choice("--typ", "T", "abr cbr vbr wav", "Die Kodierung: mittlere, feste oder variable Bit-Rate, oder WAV."),
                  value("--bitrate", "N", K::Text, "Die Bit-Rate in kbit/s."),
                  value("--qualitaet", "P", K::Text, "Die Qualität bei vbr, 10 bis 100 Prozent."),
                  choice("--vbr-modus", "M", "alt neu", "Der VBR-Algorithmus von LAME."),
                  choice("--konvertierung", "K", "schnell standard hoch", "Die Sorgfalt der Kodierung."),
                  flag("--mono", "Mono kodieren."),
                  value("--lautstaerke", "-9..9", K::Text, "Die Lautstärke ändern."),
                  choice("--filter", "F", "standard ohne mit", "Die Filter: die von LAME, keine oder die eigenen (--hochpass, --tiefpass)."),
                  value("--hochpass", "HZ|aus", K::Text, "Der Hochpass bei --filter mit."),
                  value("--tiefpass", "HZ|aus", K::Text, "Der Tiefpass bei --filter mit."),
                  value("--tag", "FELD=QUELLE", K::Text,
                        "Ein Tag der neuen Datei: leer, kartei (aus der Zeile) oder text:W; mehrfach möglich."),
                  value("--threads", "N", K::Text, "So viele Dateien zugleich kodieren."),
                  flag("--protokoll", "Die Ausgaben des Kodierers ausgeben."),
                  value("--lame", "PROGRAMM", K::File, "Dieses LAME-Programm verwenden statt des eingestellten."),
                  flag("--nur-argumente", "Nur die Aufrufe des Kodierers ausgeben, nichts kodieren.")},
                 true, true, "Konvertiert die Audiodateien der Zeilen mit LAME nach MP3 oder WAV."});
    d.push_back({"copy", {project("P.rhof")},
                 {value("--ziel", "ORDNER", K::Folder, "Der Zielordner."),
                  flag("--flach", "Alle Dateien in den Zielordner, ohne ihre Unterordner."),
                  value("--nummer", "START", K::Text, "Den Dateinamen Nummern voranstellen, beginnend mit START."),
                  value("--stellen", "N", K::Text, "Die Stellenzahl der Nummern."),
                  kTrial},
                 true, true, "Kopiert die Audiodateien der Zeilen in einen Ordner; vorhandene Dateien werden nie überschrieben."});
    // withSave({}) yields only -o and --ueberschreiben; with rowScope and progress false,
    // optionsOf returns just these two.
    d.push_back({"dedupe", {project()}, withSave({}), false, false,
                 "Entfernt Zeilen, die dieselbe Datei nennen (Byte für Byte gleicher Pfad), und speichert."});
    // An empty details paragraph ({}) is allowed; export still gets the row scope and --still.
    d.push_back({"export", {project()},
                 {value("--csv", "F.csv", K::File, "Als CSV-Datei exportieren."),
                  value("--xlsx", "F.xlsx", K::File, "Als Excel-Arbeitsmappe exportieren."),
                  value("--spalten", "LISTE", K::Columns, "Diese Spalten in dieser Reihenfolge (Nummern, durch Komma getrennt)."),
                  flag("--ueberschreiben", "Eine vorhandene Datei ersetzen.")},
                 true, true, {}});
    // Row scope but no progress flag, so find gets no --still.
    d.push_back({"find", {project()},
                 {value("--suchen", "S", K::Text, "Der Suchtext."),
                  choice("--felder", "LISTE", kReplaceFields, "Die Felder, durch Komma getrennt, oder alle."),
                  flag("--gross-klein", "Groß- und Kleinschreibung unterscheiden."),
                  flag("--ganze-woerter", "Nur ganze Wörter finden."),
                  value("--ab", "N", K::Text, "Die Suche bei Zeile N beginnen."),
                  kListColumns},
                 true, false, {}});
    // group's options are built in a loop: one --setze- option per field, then the two flags, then
    // withSave's two.
    std::vector<OptionDoc> group;
    // Sixteen fields; e.g. "titel" gives "--setze-titel" with the help "Das Feld titel auf W
    // setzen.".
    for (const char* field : {"titel", "interpret", "cointerpret", "album", "albumzusatz", "kommentar", "suchbegriff",
                              "jahr", "track", "genre", "tempo", "bewertung", "projektdatei", "user1", "user2", "user3"})
        group.push_back(value(std::string("--setze-") + field, "W", K::Text, std::string("Das Feld ") + field + " auf W setzen."));
    group.push_back(flag("--anhaengen", "W an den vorhandenen Text anhängen statt ihn zu ersetzen."));
    group.push_back(flag("--zeigen", "Die gemeinsamen Werte der Zeilen ausgeben, nichts ändern."));
    d.push_back({"group", {project()}, withSave(group), true, false, {}});
    d.push_back({"import-column", {project()},
                 withSave({value("--datei", "L.txt", K::File, "Die Textdatei, eine Zeile je Listenzeile."),
                           choice("--spalte", "S", "titel album interpret genre", "Das Feld, das die Zeilen bekommen."),
                           flag("--ja", "Die Frage bei ungleicher Zeilenzahl mit Ja beantworten.")}),
                 true, false, {}});
    d.push_back({"info", {project()}, {kJson}, false, false, {}});
    d.push_back({"list", {project()},
                 {kListColumns, flag("--kennzeichen", "Zuerst eine Spalte mit M (markiert) und N (Navigationskennzeichen)."), kJson},
                 false, false, {}});
    // This -o is of kind File rather than Project, so completion offers any file here instead of
    // only .rhof files.
    d.push_back({"m3u", {project()},
                 {value("-o", "LISTE.m3u", K::File, "Die Datei der Wiedergabeliste."),
                  flag("--ueberschreiben", "Eine vorhandene Datei ersetzen.")},
                 true, true, {}});
    d.push_back({"marks", {project()},
                 withSave({flag("--setzen", "Navigationskennzeichen setzen."), flag("--entfernen", "Navigationskennzeichen entfernen."),
                           flag("--zaehlen", "Die Zeilen mit Navigationskennzeichen zählen.")}),
                 true, false, {}});
    // Operands are written as {placeholder, kind, choices}; the trailing "..." marks an operand
    // that repeats.
    d.push_back({"probe", {{"DATEI...", K::File, {}}}, {kJson}, false, false, {}});
    d.push_back({"reduce-picture", {{"BILD", K::File, {}}},
                 {value("--breite", "N", K::Text, "Die neue Breite, 1 bis 10000 Pixel."),
                  value("--qualitaet", "Q", K::Text, "Die JPG-Qualität, 0 (schlecht) bis 100 (sehr gut); Vorgabe 80."),
                  value("-o", "KLEIN.jpg", K::File, "Die neue Datei."),
                  flag("--ueberschreiben", "Eine vorhandene Datei ersetzen.")},
                 false, false, {}});
    d.push_back({"rename", {project("P.rhof")},
                 withSave({value("--muster", "MUSTER", K::Text,
                                 "Das Muster des neuen Namens mit %album% %artist% %comment% %genre% %title% %track% %year% %search%."),
                           kTrial}),
                 true, true, {}});
    d.push_back({"renumber", {project()},
                 withSave({value("--erste", "N", K::Text, "Die erste Sortiernummer (Vorgabe 10)."),
                           value("--intervall", "N", K::Text, "Der Abstand der Nummern (Vorgabe 10)."),
                           flag("--sortieren", "Danach nach der Sortiernummer sortieren.")}),
                 true, false, {}});
    d.push_back({"replace", {project()},
                 withSave({value("--suchen", "S", K::Text, "Der Suchtext."), value("--durch", "R", K::Text, "Der neue Text."),
                           choice("--felder", "LISTE", kReplaceFields, "Die Felder, durch Komma getrennt, oder alle."),
                           flag("--gross-klein", "Groß- und Kleinschreibung unterscheiden."),
                           flag("--ganze-woerter", "Nur ganze Wörter ersetzen.")}),
                 true, false, {}});
    // Two operands and no options at all; with both flags false, optionsOf returns an empty list.
    d.push_back({"resolve", {project(), {"PFAD", K::Text, {}}}, {}, false, false, {}});
    // Progress without row scope: scan gets --still but none of the scope options, and its own -o
    // comes without --ueberschreiben.
    d.push_back({"scan", {{"ORDNER...", K::Folder, {}}},
                 {value("-o", "PROJEKT.rhof", K::Project, "Die Projektdatei; eine vorhandene bekommt die neuen Dateien angehängt."),
                  kTypes,
                  flag("--ohne-unterverzeichnisse", "Die Unterordner nicht einlesen."),
                  flag("--nur-neue", "Nur Dateien, die das Projekt noch nicht enthält.")},
                 false, true, {}});
    d.push_back({"search", {project()}, {kListColumns, kJson}, true, false, {}});
    d.push_back({"search-csv", {project(), {"WUNSCH.csv", K::File, {}}},
                 {value("--interpret-zeichen", "N", K::Text, "So viele Zeichen des Interpreten vergleichen (3 bis 10)."),
                  value("--titel-zeichen", "N", K::Text, "So viele Zeichen des Titels vergleichen (3 bis 10)."),
                  value("--zeile", "N", K::Text, "Nur diesen Eintrag der Wunschliste suchen."), kListColumns},
                 false, false, {}});
    // Four operands; only the first is a Choice, its words "get set path" separated by blanks like
    // option choices.
    d.push_back({"settings", {{"get|set|path", K::Choice, "get set path"}, {"ABSCHNITT", K::Text, {}},
                              {"SCHLÜSSEL", K::Text, {}}, {"WERT", K::Text, {}}},
                 {}, false, false,
                 "get ABSCHNITT SCHLÜSSEL gibt einen Wert aus, set ABSCHNITT SCHLÜSSEL WERT schreibt ihn, "
                 "path nennt die Einstellungsdatei."});
    d.push_back({"shuffle", {project()},
                 withSave({value("--schluessel", "SPALTE,SPALTE,SPALTE", K::Columns, "Die Spalten, deren gleiche Werte auseinandergezogen werden.")}),
                 true, false, {}});
    // --key has kind Column, one column per use, and sort takes no row scope, so the scope's
    // --sort is not added.
    d.push_back({"sort", {project()},
                 withSave({value("--key", "SPALTE[:auf|ab]", K::Column, "Eine Sortierspalte, auf- oder absteigend; bis zu fünfmal.")}),
                 false, false, {}});
    d.push_back({"stats", {project()}, {kJson}, true, false, {}});
    d.push_back({"tags", {{"DATEI.mp3...", K::File, {}}}, {kJson}, false, false, {}});
    d.push_back({"write-lyrics", {project("P.rhof")},
                 withSave({value("--datei", "T.txt", K::File, "Der Liedtext aus dieser Datei."),
                           flag("--entfernen", "Die Liedtexte entfernen."), kTrial}),
                 true, true, {}});
    d.push_back({"write-tags", {project("P.rhof")},
                 withSave({choice("--felder", "FELDER",
                                  "titel interpret album kommentar genre jahr track suchbegriff bewertung tempo albumzusatz "
                                  "cointerpret user1 user2 user3 alle",
                                  "Diese Felder schreiben, durch Komma getrennt, oder alle."),
                           value("--bild", "DATEI", K::File, "Dieses Bild als Titelbild einfügen."),
                           value("--bildbeschreibung", "T", K::Text, "Die Beschreibung des Bildes."),
                           flag("--bilder-entfernen", "Alle Bilder aus den Tags entfernen."),
                           flag("--bereinigen", "Frames entfernen, die das Programm nicht kennt."), kTrial}),
                 true, true, {}});
    // Each of these two takes one Choice operand and has no options, row scope or progress.
    d.push_back({"completion", {{"bash", K::Choice, "bash"}}, {}, false, false,
                 "Zum Ausprobieren ohne Paket: source <(rillenhof-cli completion bash)."});
    d.push_back({"manpage", {{"rillenhof-cli|rillenhof", K::Choice, "rillenhof-cli rillenhof"}}, {}, false, false, {}});
    return d;
}

// The order here is the order optionsOf appends them in: eight substring fields (Q), six
// exact-value fields (T), the year range, kTypes, --oder, --umdrehen, --sort, --markierte and
// --zeilen. That makes 22 entries in all.
std::vector<OptionDoc> makeScope()
{
    std::vector<OptionDoc> s;
    // E.g. "album" gives "--album Q" with the help "Zeilen, deren Feld album Q enthält.".
    for (const char* field : {"titel", "interpret", "album", "albumzusatz", "cointerpret", "kommentar", "suchbegriff", "dateiname"})
        s.push_back(value(std::string("--") + field, "Q", K::Text, std::string("Zeilen, deren Feld ") + field + " Q enthält."));
    for (const char* field : {"genre", "tempo", "bewertung", "user1", "user2", "user3"})
        s.push_back(value(std::string("--") + field, "T", K::Text, std::string("Zeilen mit diesem Wert im Feld ") + field + "."));
    s.push_back(value("--jahr-von", "JJJJ", K::Text, "Zeilen ab diesem Jahr."));
    s.push_back(value("--jahr-bis", "JJJJ", K::Text, "Zeilen bis zu diesem Jahr."));
    s.push_back(kTypes);
    s.push_back(flag("--oder", "Eines der Kriterien genügt (sonst alle)."));
    s.push_back(flag("--umdrehen", "Die Zeilen, die die Kriterien nicht erfüllen."));
    s.push_back(value("--sort", "SPALTE[:auf|ab]", K::Column, "Die Zeilen danach sortiert."));
    s.push_back(flag("--markierte", "Nur die als markiert gespeicherten Zeilen."));
    s.push_back(value("--zeilen", "1,4-7", K::Text, "Nur diese Positionen (ab 1) des Übrigen; mehrfach möglich."));
    return s;
}

// The word after an option in a usage line is its value ("ORDNER", "mp3,wav", "S|alle")
// unless it opens the next item.
bool isPlaceholder(std::string_view word)
{
    // Examples: "ORDNER" and "S|alle" count as values. "[--flach" and "--x" do not, nor the empty
    // word left when two blanks follow the option.
    return !word.empty() && word[0] != '-' && word[0] != '[' && word[0] != '(' && word[0] != '|';
}

} // namespace

const CommandDoc* commandDoc(std::string_view name)
{
    // Built on the first call and never changed afterwards, so the returned pointer stays valid
    // for the rest of the run.
    static const std::vector<CommandDoc> docs = makeDocs();
    // Linear search by exact name; if two entries shared a name, the first would win.
    const auto it = std::find_if(docs.begin(), docs.end(), [&](const CommandDoc& d) { return d.name == name; });
    return it == docs.end() ? nullptr : &*it;
}

const std::vector<OptionDoc>& rowScopeOptionDocs()
{
    // Built once on the first call; every caller gets a reference to this single list.
    static const std::vector<OptionDoc> scope = makeScope();
    return scope;
}

const OptionDoc& quietOptionDoc()
{
    // Kept apart from the tables because optionsOf appends it only for entries whose progress is
    // set.
    static const OptionDoc still = flag("--still", "Keine Fortschrittszeile, auch nicht auf einem Terminal.");
    return still;
}

std::vector<OptionDoc> optionsInUsage(std::string_view usage)
{
    std::vector<OptionDoc> found;
    size_t i = 0;
    while (i < usage.size()) {
        // An option counts only at the start of the text or right after a blank, "[", "(" or "|".
        // A hyphen inside a word such as "1,4-7" is therefore skipped.
        const bool wordStart = i == 0 || std::string_view(" [(|").find(usage[i - 1]) != std::string_view::npos;
        // Accepted starts are "--", or exactly "-o" followed by a blank or the end. "-v", "-ox"
        // and "-o]" are passed over one character at a time.
        if (!wordStart || usage[i] != '-' || i + 1 >= usage.size()
            || !(usage[i + 1] == '-' || (usage[i + 1] == 'o' && (i + 2 == usage.size() || usage[i + 2] == ' ')))) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        // The name runs over letters, digits and hyphens. The cast keeps bytes above 127 from
        // reaching isalnum as negative values.
        while (end < usage.size() && (std::isalnum(static_cast<unsigned char>(usage[end])) || usage[end] == '-'))
            ++end;
        OptionDoc option = flag(std::string(usage.substr(i, end - i)), {});
        // A value is read only when a blank follows the name directly, and it runs to the next
        // blank, "]", ")" or newline. "[-o AUS.rhof]" gives the word "AUS.rhof" and kind Project;
        // "[--flach]" has none and stays a flag.
        if (end < usage.size() && usage[end] == ' ') {
            const size_t next = usage.find_first_of(" ])\n", end + 1);
            const std::string_view word = usage.substr(end + 1, next == std::string_view::npos ? std::string_view::npos : next - end - 1);
            if (isPlaceholder(word)) {
                option.placeholder = std::string(word);
                // Only these two shapes get a file or folder kind; any other placeholder, "DATEI"
                // included, is Text.
                option.kind = word.ends_with(".rhof") ? K::Project : word == "ORDNER" ? K::Folder : K::Text;
            }
        }
        // Drops a bare "--", where the name scan stops because no letter follows.
        const bool named = option.name == "-o" || (option.name.size() > 2 && option.name[1] == '-');
        // Each name is kept once, with the placeholder of its first mention.
        if (named && std::none_of(found.begin(), found.end(), [&](const OptionDoc& o) { return o.name == option.name; }))
            found.push_back(option);
        // Scanning resumes after the name; the value word that follows is passed over by the
        // checks above because it does not start with "-".
        i = end;
    }
    return found;
}

std::vector<OptionDoc> optionsOf(std::string_view command)
{
    std::vector<OptionDoc> options;
    bool scope = false;
    bool progress = false;
    // A documented entry takes precedence; the usage line is read only for commands without one.
    if (const CommandDoc* doc = commandDoc(command)) {
        options = doc->options;
        scope = doc->rowScope;
        progress = doc->progress;
    } else {
        // The loop does not stop at a match, so if two registrations share a name, the last one's
        // usage line decides.
        for (const Command& c : commands()) {
            if (c.name == command) {
                options = optionsInUsage(c.usage);
                // Only the literal "[Bereich]" turns on the row scope. progress stays false on
                // this path, so such a command never gets --still.
                scope = std::string_view(c.usage).find("[Bereich]") != std::string_view::npos;
            }
        }
    }
    // Scope options come after the command's own, and any whose name the command already lists is
    // skipped, so its own description is kept.
    if (scope)
        for (const OptionDoc& o : rowScopeOptionDocs())
            if (std::none_of(options.begin(), options.end(), [&](const OptionDoc& own) { return own.name == o.name; }))
                options.push_back(o);
    // --still always goes last, after own and scope options.
    if (progress)
        options.push_back(quietOptionDoc());
    return options;
}

} // namespace rhcli
