#pragma once
// A conversion job: one entry per source file that can be converted (the source, the output
// path as planned, the encoder's options and the private entries for the new file), the
// thread limit and the log flag, and the files that cannot be converted (string 346).
#include "core/convert/EncoderSettings.h"
#include "core/convert/PrivateTag.h"
#include "core/convert/TagSources.h"

#include <optional>
#include <string>
#include <vector>

class CListData;
class CProjektData;

namespace rh {

class ProgressPort;

struct ConversionEntry {
    std::string source;                  // native path
    std::string output;                  // planned; a taken name gets "_n" when the file is made
    std::vector<std::string> arguments;  // the encoder options, without input and output
    CPrivateTag privateTag;
    // FLAC, Ogg Vorbis and Opus sources: the decoder whose WAV output the encoder reads
    // (DecoderCommand.h); empty for sources the encoder reads itself.
    std::vector<std::string> decoder;
};

struct ConversionJob {
    OutputType type = OutputType::Bitrate;
    int threads = 3;
    bool log = false;
    std::vector<ConversionEntry> entries;
    std::vector<std::string> notConvertible; // source paths
    bool cancelled = false;                  // ESC while the job was built: it holds what was built
};

// The output path of a source: the folder, the source's name, ".mp3" or ".wav".
std::string plannedOutputPath(const std::string& outputDirectory, const std::string& sourcePath, OutputType type);

// The entry for one source path, or nothing when its type cannot be converted (WAV, MP3, AIFF,
// and to MP3 FLAC, Ogg Vorbis and Opus through a decoder). All take their tag values by the
// same rules as MP3 sources.
std::optional<ConversionEntry> conversionEntry(const std::string& sourcePath, const CListData& record,
                                               const EncoderSettings& settings, const TagSources& sources);

// The job for the rows in order (paths through the directory substitution); the cancel test
// runs between rows and ESC ends the loop.
ConversionJob buildConversionJob(const std::vector<CListData*>& rows, const CProjektData& params,
                                 const EncoderSettings& settings, const TagSources& sources, ProgressPort& progress);

// The checks before a job is built (strings 344, 343, 345).
enum class OutputFolderState { Missing, DoesNotExist, Exists };
OutputFolderState outputFolderState(const std::string& directory);
// Creates the folder with its parents; the message (345) when that fails.
std::optional<std::string> createOutputFolder(const std::string& directory);

} // namespace rh
