#pragma once
// The choices of the dialog "Audiodateien konvertieren" that decide one encoder run: output
// type, quality, bit rate, VBR quality, volume, filters, mono. Slider positions are kept as the
// dialog has them; the tables below turn them into the encoder's values.
#include <array>
#include <string>

namespace rh {

enum class OutputType { Bitrate = 0, Quality = 1, Wav = 2 }; // "MP3 - Bitrate", "MP3 - Qualität", "WAV - Datei"
enum class EncodeQuality { Fast = 0, Standard = 1, High = 2 };  // "Schnell", "Standard", "Hoch"
enum class VbrMode { Standard = 0, Fast = 1 };                   // "Standard" = --vbr-old, "Schnell" = --vbr-new
enum class FilterMode { Standard = 0, None = 1, Custom = 2 };    // "Standard", "ohne Filter", "mit Filter"

// Bit-rate slider positions 0 … 13 in kbit/s.
inline constexpr std::array<int, 14> kBitRates {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
// Volume slider positions 0 … 18 (shown as -9 … 9) as scale factors.
inline constexpr std::array<double, 19> kVolumeFactors {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0,
                                                        2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};
inline constexpr int kQualityPositions = 10;   // 10 % … 100 %
inline constexpr int kLowPassMin = 4000, kLowPassMax = 20000, kLowPassStep = 1000;
inline constexpr int kHighPassMin = 300, kHighPassMax = 1900, kHighPassStep = 100;
inline constexpr int kMostThreads = 16;

struct EncoderSettings {
    OutputType type = OutputType::Bitrate;
    EncodeQuality quality = EncodeQuality::Standard;
    bool mono = false;
    int bitRatePosition = 8;      // 128 kbit/s
    bool constantBitRate = false; // CBR instead of ABR
    int qualityPosition = 7;      // 80 %
    VbrMode vbrMode = VbrMode::Standard;
    int volumePosition = 9;       // 0, factor 1.0
    FilterMode filter = FilterMode::Standard;
    bool highPass = true;
    int highPassHz = 700;
    bool lowPass = true;
    int lowPassHz = 10000;

    std::string outputDirectory; // native path
    int threads = 3;             // 1 … 16
    bool log = false;            // "Mit Protokolldatei"

    int bitRate() const;         // kbit/s of the bit-rate position
    int qualityPercent() const;  // 10 … 100
    int volumeShown() const;     // -9 … 9
    double volumeFactor() const;
};

// Which parts of the dialog take input for an output type and filter mode.
struct EncoderControlsEnabled {
    bool bitRate = false;      // "MP3 - Bitrate" and everything in it
    bool quality = false;      // "MP3 - Qualität (100% = beste Qualität)"
    bool mp3Options = false;   // volume, "Konvertierungsqualität", "MP3 Tags", the filter group
    bool filterSliders = false; // "Hochpass", "Tiefpass" and their sliders
};
EncoderControlsEnabled encoderControlsEnabled(OutputType type, FilterMode filter);

// Limits a typed thread count to 1 … 16.
int clampThreads(int threads);

// The texts beside the sliders: "%d kbit / sec", "%d %%", "%d", "%d Hz".
std::string bitRateLabel(int position);
std::string qualityLabel(int position);
std::string volumeLabel(int position);
std::string frequencyLabel(int hz);

// The captions under the sliders, one per position (ticks for the filters); empty where none.
std::array<std::string, 14> bitRateCaptions();
std::array<std::string, 10> qualityCaptions();
std::array<std::string, 19> volumeCaptions();
std::array<std::string, 17> filterCaptions(int firstHz, int stepHz); // "4" … "20" or "3" … "19", every second tick

// A decimal number with `decimals` places and a point, whatever the locale ("0.700").
std::string decimalText(double value, int decimals);

} // namespace rh
