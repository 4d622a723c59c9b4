#pragma once
// The encoder program: the path set in the settings (MP3_Encoder/Programm), else "lame" found
// on the PATH. Never a shell: the path is started directly.
#include <string>

namespace rh {

struct EncoderProgram {
    std::string path;  // empty when none was found
    std::string error; // German, why not
};

// `configured`: the settings value (empty = search the PATH); `searchPath`: the PATH to search.
EncoderProgram findEncoderProgram(const std::string& configured, const std::string& searchPath);
// The same with the settings and the process's PATH.
EncoderProgram findEncoderProgram();

} // namespace rh
