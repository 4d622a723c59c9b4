#pragma once
// The options of `convert` turned into the settings of the dialog "Audiodateien konvertieren":
//   --typ abr|cbr|vbr|wav  --bitrate N  --qualitaet P  --vbr-modus alt|neu
//   --konvertierung schnell|standard|hoch  --mono  --lautstaerke -9..9
//   --filter standard|ohne|mit  --hochpass HZ|aus  --tiefpass HZ|aus
//   --tag FELD=leer|kartei|text:W (repeatable; FELD as the settings key without "Tag_",
//   lower case: titel, interpret, album, jahr, kommentar, track, genre, suchbegriff,
//   bewertung, tempo, user1, user2, user3, albumzusatz, interpretzusatz)
//   --threads N  --protokoll
#include "cli/CommandArgs.h"
#include "core/convert/EncoderSettings.h"
#include "core/convert/TagSources.h"

#include <optional>
#include <string>
#include <string_view>

namespace rhcli {

// The options of `convert` that take a value (for the row-scope parser and CommandArgs).
inline constexpr std::string_view kConvertValueOptions[] = {
    "--ausgabe", "--typ", "--bitrate", "--qualitaet", "--vbr-modus", "--konvertierung", "--lautstaerke",
    "--filter", "--hochpass", "--tiefpass", "--threads", "--lame", "--tag"};

// Takes every "--tag FELD=QUELLE" out of `args` into `sources`; the reason when one is wrong.
std::optional<std::string> takeTagOptions(Args& args, rh::TagSources& sources);

// Applies the options to `settings` (the defaults of the dialog); the reason when one is wrong.
std::optional<std::string> applyConvertOptions(const CommandArgs& a, rh::EncoderSettings& settings);

} // namespace rhcli
