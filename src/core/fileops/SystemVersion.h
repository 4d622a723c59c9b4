#pragma once
#include <string>
#include <string_view>

namespace rh {

// Operating system codes of the version description; this program only ever runs on a
// "later system".
inline constexpr int SYSTEM_CODE_UNKNOWN = 0;
inline constexpr int SYSTEM_CODE_LATER = 8;

struct SystemVersion {
    std::string text; // e.g. "Debian GNU/Linux 12 (bookworm) [Kernel 6.1.0-18-amd64]"
    int code = SYSTEM_CODE_LATER;
};

// The running system: the distribution's name from os-release and the kernel release.
SystemVersion systemVersion();

// The description made from the text of an os-release file and a kernel release (either may
// be empty): PRETTY_NAME, else NAME and VERSION, else "Linux"; then " [Kernel <release>]".
SystemVersion systemVersionFrom(std::string_view osRelease, std::string_view kernelRelease);

} // namespace rh
