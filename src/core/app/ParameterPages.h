#pragma once
// The values behind the pages of "Globale Parameter" and "Projektspezifische Parameter":
// each page reads its keys, checks its ranges and writes them back. The windows only show
// these values and say when a page was changed.
#include "core/audio/AudioScan.h"
#include "core/catalogue/ColumnLayout.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class CProjektData;

namespace rh {

class Profile;

// "Allgemein": the file types to read and the switches of the main window.
struct GeneralPage {
    bool wav = true, mp3 = true, shell = true, midi = true, wma = true, m4a = true;
    bool pictures = true, quickDelete = false, saveSubProjects = false, lyrics = true;
    bool flac = true, ogg = true, opus = true, aiff = true;

    static GeneralPage read(const Profile& settings);
    void write(Profile& settings) const;
    // The types a folder dropped on the list is searched for.
    FileTypeChoice fileTypes() const;
    // "MP3-Tags mit Shell auslesen" only means something while MP3 files are read.
    bool shellEnabled() const { return mp3; }
};

// A range error of a page: the field in question (page-specific index) and the message (341).
struct PageRangeError {
    int field = 0;
    std::string message;
};

// "UserFelder": three fields with switch, label and drop-down width.
struct UserFieldsPage {
    static constexpr int kMinWidth = 40, kMaxWidth = 250;
    std::array<bool, 3> use {};
    std::array<std::string, 3> text;
    std::array<int, 3> width {150, 150, 150};

    static UserFieldsPage read(const Profile& settings);
    void write(Profile& settings) const;
    // The first width outside 40 … 250 (field = 0, 1 or 2).
    std::optional<PageRangeError> check() const;
};

// "MP3": the frame count from which the form warns.
struct Mp3Page {
    static constexpr int kMin = 0, kMax = 50;
    int warnFrameCount = 7;

    static Mp3Page read(const Profile& settings);
    void write(Profile& settings) const;
    std::optional<PageRangeError> check() const;
};

// "Play": 0 the system's engine, 1 VLC.
struct PlayPage {
    int engine = 1;

    static PlayPage read(const Profile& settings);
    void write(Profile& settings) const;
};

// "Spalten": one entry per column the list offers.
struct ColumnEntry {
    int column = 0;
    std::string text;
    bool shown = false;
    bool operator==(const ColumnEntry&) const = default;
};

// The columns in table order with their header texts ("*" + " (Kennzeichen)"); a user
// field's column only while its field is switched on (in `users`, which may be the page's
// unsaved state).
std::vector<ColumnEntry> columnEntries(const ColumnLayout& layout, const Profile& settings,
                                       const std::array<bool, 3>& users);
// Sets every listed column's visibility to its tick.
void applyColumnEntries(ColumnLayout& layout, const std::vector<ColumnEntry>& entries);

// "Verzeichnisse": the project's directory substitutions as rows.
struct SubstitutionRow {
    bool active = true;
    std::string alt;
    std::string neu;
    bool operator==(const SubstitutionRow&) const = default;
};
std::vector<SubstitutionRow> substitutionRows(const CProjektData& params);
void writeSubstitutions(CProjektData& params, const std::vector<SubstitutionRow>& rows);

} // namespace rh
