/*
 * Turns the dialog's slider positions into encoder values and label texts. Each position is
 * clamped into its table first, so a stored position out of range still gives a valid value. The
 * caption builders fill only selected positions and leave the rest as empty strings.
 */
#include "core/convert/EncoderSettings.h"

#include "core/base/StringTable.h"

#include <algorithm>
#include <charconv>

namespace rh {

namespace {

template <typename T>
T positionIn(int position, int count)
{
    // Clamps to 0 … count-1, e.g. -3 gives 0, and 20 with 14 positions gives 13.
    return static_cast<T>(std::clamp(position, 0, count - 1));
}

} // namespace

int EncoderSettings::bitRate() const
{
    return kBitRates[positionIn<size_t>(bitRatePosition, static_cast<int>(kBitRates.size()))];
}

int EncoderSettings::qualityPercent() const
{
    // Position 7 gives (7 + 1) * 10 = 80.
    return (positionIn<int>(qualityPosition, kQualityPositions) + 1) * 10;
}

int EncoderSettings::volumeShown() const
{
    // Position 9 gives 0, position 0 gives -9 and position 18 gives 9.
    return positionIn<int>(volumePosition, static_cast<int>(kVolumeFactors.size())) - 9;
}

double EncoderSettings::volumeFactor() const
{
    return kVolumeFactors[positionIn<size_t>(volumePosition, static_cast<int>(kVolumeFactors.size()))];
}

EncoderControlsEnabled encoderControlsEnabled(OutputType type, FilterMode filter)
{
    EncoderControlsEnabled e;
    e.bitRate = type == OutputType::Bitrate;
    e.quality = type == OutputType::Quality;
    e.mp3Options = type != OutputType::Wav;
    e.filterSliders = e.mp3Options && filter == FilterMode::Custom;
    return e;
}

int clampThreads(int threads)
{
    return std::clamp(threads, 1, kMostThreads);
}

std::string bitRateLabel(int position)
{
    // A default EncoderSettings is used only to reuse the clamping and table lookup for one
    // position.
    EncoderSettings s;
    s.bitRatePosition = position;
    return tr(405, s.bitRate());
}

std::string qualityLabel(int position)
{
    EncoderSettings s;
    s.qualityPosition = position;
    return tr(406, s.qualityPercent());
}

std::string volumeLabel(int position)
{
    EncoderSettings s;
    s.volumePosition = position;
    return tr(407, s.volumeShown());
}

std::string frequencyLabel(int hz)
{
    return tr(413, hz);
}

std::array<std::string, 14> bitRateCaptions()
{
    std::array<std::string, 14> captions;
    // Positions 0, 2, …, 10 and 13 get "32", "48", … "192" and "320"; 11 and 12 stay empty.
    for (size_t i : {0, 2, 4, 6, 8, 10, 13})
        captions[i] = std::to_string(kBitRates[i]);
    return captions;
}

std::array<std::string, 10> qualityCaptions()
{
    std::array<std::string, 10> captions;
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i] = std::to_string((i + 1) * 10);
    return captions;
}

std::array<std::string, 19> volumeCaptions()
{
    std::array<std::string, 19> captions;
    for (int i : {0, 3, 5, 7, 9, 11, 13, 15, 18})
        captions[static_cast<size_t>(i)] = std::to_string(i - 9);
    return captions;
}

std::array<std::string, 17> filterCaptions(int firstHz, int stepHz)
{
    std::array<std::string, 17> captions;
    // Every second tick is labelled in units of the step, e.g. first 4000 and step 1000 give "6"
    // at i = 2 and "20" at i = 16, while first 300 and step 100 give "3" to "19".
    for (int i = 0; i < 17; i += 2)
        captions[static_cast<size_t>(i)] = std::to_string((firstHz + i * stepHz) / stepHz);
    return captions;
}

std::string decimalText(double value, int decimals)
{
    char buffer[64];
    // std::to_chars ignores the locale, so the separator is always a point; the text ends at
    // end.ptr.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, end.ptr);
}

} // namespace rh
