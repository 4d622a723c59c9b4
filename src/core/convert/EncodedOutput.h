#pragma once
// Where one encoder run writes: a new temporary file (O_EXCL) beside the planned output, so
// that two jobs with the same output name, or an output folder that is the source folder,
// never write one file at once or truncate a source. The finished file is checked (the
// encoder ends with 0 on garbage too) and only then named, under a free name ("name_n.ext")
// that replaces nothing. Until then, and on every failure, the temporary file is removed.
#include "core/convert/EncoderSettings.h"
#include "core/fileops/FileError.h"

#include <optional>
#include <string>

namespace rh {

class EncodedOutput {
public:
    // Creates the temporary file in the planned output's folder; check ok() / error().
    explicit EncodedOutput(std::string plannedOutput);
    ~EncodedOutput();
    EncodedOutput(const EncodedOutput&) = delete;
    EncodedOutput& operator=(const EncodedOutput&) = delete;

    bool ok() const { return !m_temporary.empty(); }
    const FileError& error() const { return m_error; }
    // The file the encoder writes.
    const std::string& temporaryPath() const { return m_temporary; }

    // Gives the finished file its name; false with error() set. Afterwards path() is where it is.
    bool publish();
    const std::string& path() const { return m_final; }
    bool nameChanged() const { return m_nameChanged; }

private:
    std::string m_planned;
    std::string m_temporary; // empty once published or when none could be made
    std::string m_final;
    int m_lock = -1; // holds the temporary file's lock
    bool m_nameChanged = false;
    FileError m_error;
};

// Why an encoder's output is no usable file: an MP3 needs at least one valid MPEG frame and a
// playing time above zero, a WAV file a data chunk with audio. Nothing when it is usable.
std::optional<std::string> encodedFileProblem(const std::string& path, OutputType type);

} // namespace rh
