/*
 * Builds LAME's argument vector from the settings, the source kind and the tag values, and renders
 * arguments as one quoted line for display. encoderArguments appends in a fixed order: the
 * MP3-input option, -q, the output-type options, the sound options, the fixed flags, and then the
 * tags, which are left out for WAV output. encoderPathArgument keeps a path that begins with a
 * dash from being read as an option.
 */
#include "core/convert/EncoderArguments.h"

namespace rh {

namespace {

// Fast gives 7, High gives 2; Standard and any other value fall through to 5.
const char* qualityOption(EncodeQuality quality)
{
    switch (quality) {
    case EncodeQuality::Fast: return "7";
    case EncodeQuality::High: return "2";
    case EncodeQuality::Standard: break;
    }
    return "5";
}

void addTypeOptions(const EncoderSettings& s, std::vector<std::string>& args)
{
    switch (s.type) {
    case OutputType::Bitrate:
        if (s.constantBitRate)
            args.insert(args.end(), {"-b", std::to_string(s.bitRate()), "--cbr"});
        else
            args.insert(args.end(), {"--abr", std::to_string(s.bitRate())});
        break;
    case OutputType::Quality:
        args.emplace_back(s.vbrMode == VbrMode::Standard ? "--vbr-old" : "--vbr-new");
        // The percent maps inversely onto -V: 100 % gives 9 - (10 - 1) = 0, 80 % gives 2, 10 %
        // gives 9.
        args.insert(args.end(), {"-V", std::to_string(9 - (s.qualityPercent() / 10 - 1))});
        break;
    case OutputType::Wav:
        args.emplace_back("--decode");
        break;
    }
}

void addSoundOptions(const EncoderSettings& s, std::vector<std::string>& args)
{
    if (s.type == OutputType::Wav) {
        // With WAV output only the mono choice applies; volume and filter options are never added.
        if (s.mono)
            args.insert(args.end(), {"-m", "m", "-a"});
        return;
    }
    if (s.mono)
        args.insert(args.end(), {"-m", "m"});
    // A factor of exactly 1.0 adds no --scale; others are written with one decimal, e.g. 0.5 as
    // "0.5".
    if (s.volumeFactor() != 1.0)
        args.insert(args.end(), {"--scale", decimalText(s.volumeFactor(), 1)});
    // FilterMode::Standard adds nothing. Custom converts Hz to kHz with three places, e.g. 700
    // becomes "0.700" and 10000 becomes "10.000".
    if (s.filter == FilterMode::None) {
        args.emplace_back("-k");
    } else if (s.filter == FilterMode::Custom) {
        if (s.highPass)
            args.insert(args.end(), {"--highpass", decimalText(s.highPassHz / 1000.0, 3)});
        if (s.lowPass)
            args.insert(args.end(), {"--lowpass", decimalText(s.lowPassHz / 1000.0, 3)});
    }
}

void addTagOptions(const std::array<std::string, kTagFieldCount>& values, std::vector<std::string>& args)
{
    args.insert(args.end(), {"--add-id3v2", "--ignore-tag-errors"});
    // The fields go in this fixed order, not in table order; an empty value adds no option at all.
    for (TagField field : {TagField::Album, TagField::Interpret, TagField::Jahr, TagField::Kommentar, TagField::Titel,
                           TagField::Track, TagField::Genre}) {
        const std::string& value = values[static_cast<size_t>(field)];
        if (!value.empty())
            args.insert(args.end(), {std::string(tagFieldInfo(field).option), value});
    }
}

} // namespace

std::vector<std::string> encoderArguments(const EncoderSettings& settings, SourceKind source,
                                          const std::array<std::string, kTagFieldCount>& tagValues)
{
    std::vector<std::string> args;
    // For an MP3 source --mp3input comes before every other option.
    if (source == SourceKind::Mp3)
        args.emplace_back("--mp3input");
    args.insert(args.end(), {"-q", qualityOption(settings.quality)});
    addTypeOptions(settings, args);
    addSoundOptions(settings, args);
    args.insert(args.end(), {"--nohist", "-S", "--strictly-enforce-ISO"});
    if (settings.type != OutputType::Wav)
        addTagOptions(tagValues, args);
    return args;
}

std::string encoderPathArgument(const std::string& path)
{
    // "-x.mp3" becomes "./-x.mp3"; any other path is returned unchanged.
    return path.starts_with('-') ? "./" + path : path;
}

std::string argumentLine(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& arg : arguments) {
        if (!line.empty())
            line += ' ';
        const bool quote = arg.empty() || arg.find_first_of(" \t\n\"\\'") != std::string::npos;
        if (!quote) {
            line += arg;
            continue;
        }
        line += '"';
        for (char c : arg) {
            if (c == '"' || c == '\\')
                line += '\\';
            line += c;
        }
        line += '"';
    }
    return line;
}

} // namespace rh
