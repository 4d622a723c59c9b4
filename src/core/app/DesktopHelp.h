#pragma once
// What `rillenhof --help` prints, kept as data so that the manual page rillenhof(1) is made
// from the same entries (see the CLI's manpage command).
#include <string>
#include <vector>

namespace rh {

struct DesktopOptionHelp {
    std::string name; // "--help", "DATEI.rhof"
    std::string help; // German
};

inline constexpr const char* kDesktopUsage = "rillenhof [DATEI.rhof]";
inline constexpr const char* kDesktopSummary = "Audiodateien katalogisieren, suchen, taggen, umbenennen und konvertieren";

// The arguments and options the desktop program takes, in the order --help lists them.
const std::vector<DesktopOptionHelp>& desktopOptionHelp();

// The whole text of `rillenhof --help`.
std::string desktopHelpText();

} // namespace rh
