#pragma once
// What marked rows carry when they are dragged out of the list, and how a drop is read back:
// the record stream (the project file layout of the rows) and the files as a URI list.
// File names are bytes on Linux, not always UTF-8: the URI list percent-encodes the raw
// bytes of each path, so a name in another encoding comes back exactly as it was.
#include "core/base/Ports.h"
#include "core/catalogue/ProjektData.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class CListData;

namespace rh {

inline constexpr std::string_view kRecordStreamFormat = "RILLENHOF_EXPORTAUDIO";
inline constexpr std::string_view kUriListFormat = "text/uri-list";

// The rows in the project file layout: the count line gives their number, every record is
// written marked (so the receiver selects them). Progress: string 350.
std::string buildRecordStream(const CProjektData& params, std::span<CListData* const> rows, ProgressPort& progress);

// "file://" URIs of local paths, one per line, each line ended by CR LF.
std::string fileUriList(const std::vector<std::string>& nativePaths);
// The local paths of a URI list ("file:///…" or "file://localhost/…"); comment lines and
// other URIs are skipped, the percent escapes decoded to the raw bytes. A URI that would put
// a NUL into its path ("%00") is skipped as well.
std::vector<std::string> pathsFromUriList(std::string_view uriList);

} // namespace rh
