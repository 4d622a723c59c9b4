#pragma once
// Copying the audio files of rows into a target folder ("Kopieren"): flat, or below the
// target in the source's own folders, optionally with a running number before each name.
// A taken name gets "_n" (string 435 in the log); nothing is ever replaced. Records do not change.
#include "core/fileops/FailedFile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CListData;
class CProjektData;

namespace rh {

class ProgressPort;

struct AudioCopySettings {
    std::string target;     // "ZielVerz"
    bool keepFolders = true; // "Struktur" 0; false = all files into the target
    bool numbered = false;  // "Laufende Nummer vor Dateinamen setzen"
    int startNumber = 1;    // "Startnummer"
    int digits = 3;         // "LfdNummerStellen", 1 to 8
};

// The target text as the copy uses it: trailing blanks, then trailing separators removed.
std::string trimmedCopyTarget(std::string_view target);

// Checks and creates the (trimmed) target folder; the message (427 or 428) when the copy
// cannot start. A trial run only checks the text.
std::optional<std::string> prepareCopyTarget(const std::string& target, bool trial);

// The running-number prefix "%0*d_" (7 with three digits gives "007_").
std::string runningNumberPrefix(int number, int digits);

struct AudioCopySummary {
    int copied = 0;
    std::vector<FailedFile> failed; // source paths
    bool cancelled = false;
};

struct AudioCopyReport {
    std::function<void(const std::string& line)> log;                               // the dialog's log lines
    std::function<void(const std::string& source, const std::string& target)> copied; // each file copied
};

// Copies the files of `rows` in order (the target as prepareCopyTarget left it). The cancel
// test runs after every row. A trial run writes nothing and reports what a real run would do.
AudioCopySummary copyAudioFiles(const std::vector<CListData*>& rows, const CProjektData& params,
                                const AudioCopySettings& settings, bool trial, ProgressPort& progress,
                                const AudioCopyReport& report = {});

} // namespace rh
