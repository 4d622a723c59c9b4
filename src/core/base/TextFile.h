#pragma once
// The text of a text file a user hands in (a want list, a track list): UTF-8 when its bytes
// are UTF-8, else Windows-1252, as the Windows program's users wrote them.
#include <string>
#include <string_view>

namespace rh {

// The file's bytes as UTF-8 text. A UTF-8 byte-order mark at the start is dropped before the
// rest is judged: an editor wrote it, and the rest may still be in the code page.
std::string textFileToUtf8(std::string_view bytes);

} // namespace rh
