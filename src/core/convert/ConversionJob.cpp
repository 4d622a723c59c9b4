/*
 * Turns catalogue rows into a conversion job. buildConversionJob resolves each row's audio path
 * through the directory substitution and asks conversionEntry whether that source can be encoded.
 * A source with a decoder is treated as WAV input, and the other types are judged by extension. A
 * convertible source gets its planned output path, encoder arguments from its tag values and, for
 * non-WAV output, the private tag; the rest are listed by path. The output-folder helpers are
 * separate checks made before a job is built.
 */
#include "core/convert/ConversionJob.h"

#include "core/base/FileNames.h"
#include "core/base/PathText.h"
#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/base/Text.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/ListData.h"
#include "core/convert/DecoderCommand.h"
#include "core/convert/EncoderArguments.h"

namespace rh {

namespace {

std::optional<SourceKind> sourceKindOf(const std::string& extension)
{
    if (compareNoCaseAZ(extension, ".MP3") == 0)
        return SourceKind::Mp3;
    if (compareNoCaseAZ(extension, ".WAV") == 0 || compareNoCaseAZ(extension, ".AIF") == 0
        || compareNoCaseAZ(extension, ".AIFF") == 0)
        return SourceKind::Wav; // LAME reads AIFF as it reads WAV
    return std::nullopt;
}

} // namespace

std::string plannedOutputPath(const std::string& outputDirectory, const std::string& sourcePath, OutputType type)
{
    const SplitPath parts = SplitPath::of(sourcePath);
    // Only the source's name is kept: "/music/a/Song.flac" into "/out" with MP3 output gives
    // "/out/Song.mp3".
    return joinPath(outputDirectory, parts.name + (type == OutputType::Wav ? ".wav" : ".mp3"));
}

std::optional<ConversionEntry> conversionEntry(const std::string& sourcePath, const CListData& record,
                                               const EncoderSettings& settings, const TagSources& sources)
{
    const auto decoder = decoderCommandFor(sourcePath);
    // A decoded source is PCM: LAME makes an MP3 of it, but cannot "decode" it to WAV.
    const auto kind = decoder ? (settings.type == OutputType::Wav ? std::nullopt : std::optional(SourceKind::Wav))
                              : sourceKindOf(SplitPath::of(sourcePath).ext);
    // No kind means WAV output was asked of a decoded source, or the extension is none of MP3,
    // WAV, AIF and AIFF.
    if (!kind)
        return std::nullopt;
    const auto values = tagValues(sources, record);
    ConversionEntry entry;
    entry.source = sourcePath;
    entry.output = plannedOutputPath(settings.outputDirectory, sourcePath, settings.type);
    entry.arguments = encoderArguments(settings, *kind, values);
    // WAV output gets no private tag; the entry's tag stays default.
    if (settings.type != OutputType::Wav)
        entry.privateTag = privateTagOf(values);
    if (decoder) {
        entry.decoder.push_back(decoder->program);
        entry.decoder.insert(entry.decoder.end(), decoder->arguments.begin(), decoder->arguments.end());
    }
    return entry;
}

ConversionJob buildConversionJob(const std::vector<CListData*>& rows, const CProjektData& params,
                                 const EncoderSettings& settings, const TagSources& sources, ProgressPort& progress)
{
    ConversionJob job;
    job.type = settings.type;
    job.threads = clampThreads(settings.threads);
    job.log = settings.log;
    for (const CListData* record : rows) {
        if (progress.cancelRequested()) {
            job.cancelled = true;
            break;
        }
        const std::string source = resolveAudioPath(params, record->dateiname());
        // Rows keep their order; an unconvertible source is listed by its resolved path, not by
        // the name stored in the catalogue.
        if (auto entry = conversionEntry(source, *record, settings, sources))
            job.entries.push_back(std::move(*entry));
        else
            job.notConvertible.push_back(source);
    }
    return job;
}

OutputFolderState outputFolderState(const std::string& directory)
{
    if (directory.empty())
        return OutputFolderState::Missing;
    return isExistingDirectory(directory) ? OutputFolderState::Exists : OutputFolderState::DoesNotExist;
}

std::optional<std::string> createOutputFolder(const std::string& directory)
{
    // Nothing on success; on failure, string 345 with the folder filled in.
    if (createDirectory(directory))
        return std::nullopt;
    return tr(345, directory);
}

} // namespace rh
