#pragma once
// The encoder's options for one source file, in the order and spelling LAME is given them:
//   [--mp3input] -q Q  (-b N --cbr | --abr N | --vbr-old|--vbr-new -V N | --decode)
//   [-m m] [--scale F] [-k | --highpass KHZ --lowpass KHZ]   (MP3 output)   [-m m -a] (WAV output)
//   --nohist -S --strictly-enforce-ISO  [--add-id3v2 --ignore-tag-errors --tl --ta --ty --tc --tt --tn --tg]
// Each option and each value is an argument of its own: a tag text is never split or
// interpreted, whatever characters it holds. The runner adds "-" (the source on standard
// input) and the output path.
#include "core/convert/EncoderSettings.h"
#include "core/convert/TagSources.h"

#include <array>
#include <string>
#include <vector>

namespace rh {

enum class SourceKind { Mp3, Wav };

std::vector<std::string> encoderArguments(const EncoderSettings& settings, SourceKind source,
                                          const std::array<std::string, kTagFieldCount>& tagValues);

// A path as LAME's argument: one that starts with "-" gets "./" before it, so that it is never
// read as an option ("-out/x.mp3" would be). LAME knows no "--" that ends the options.
std::string encoderPathArgument(const std::string& path);

// The arguments as one line for the log and for display: separated by blanks, an argument
// that is empty or holds a blank, a quote or a backslash in double quotes (with \" and \\).
std::string argumentLine(const std::vector<std::string>& arguments);

} // namespace rh
