#pragma once
// The file a command writes (an export, a playlist): an existing one is replaced only with
// --ueberschreiben, the question the program would ask.
#include <string>

namespace rhcli {

// False after printing why (the file exists and `overwrite` is not given, or the name is a folder).
bool mayWriteOutputFile(const std::string& path, bool overwrite);

} // namespace rhcli
