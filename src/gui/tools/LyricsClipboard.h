#pragma once
// The program's private clipboard format for lyrics, "RILLENHOF_COPY_PASTE_LIEDTEXT": the
// record form copies a file's lyrics in it, the lyrics writing pastes them. The data is the
// lyrics as UTF-8 bytes followed by one zero byte. Copying keeps every other format that is
// on the clipboard; pasting takes only this format.
#include <QString>

#include <optional>
#include <string>

namespace rh {

inline const QString kLyricsClipboardFormat = QStringLiteral("RILLENHOF_COPY_PASTE_LIEDTEXT");

// False when there is no clipboard to put them on.
bool copyLyrics(const std::string& text);

// The lyrics up to the zero byte; nothing unless the clipboard holds the private format.
std::optional<std::string> pasteLyrics();

} // namespace rh
