/*
 * Turns the command-line words of `convert` into encoder settings and per-field tag sources,
 * giving back a German reason for the first wrong option and nothing when all are accepted.
 * takeTagOptions works on the raw argument list: it removes every "--tag" pair and fills one slot
 * of the sources per named field. applyConvertOptions then reads the remaining options from
 * CommandArgs in a fixed order and writes straight into the settings it was handed, so an absent
 * option keeps the dialog's default. The helpers choose, number and filterOption share one
 * convention: nullopt means absent or accepted, a string means rejected, and a rejected value
 * leaves the target untouched.
 */
#include "cli/ConvertOptions.h"

#include <algorithm>
#include <cctype>

namespace rhcli {

namespace {

// Drops everything up to and including the first '_' and lowercases the rest, so "Tag_Album" gives
// "album". Without a '_', find returns npos, npos + 1 wraps to 0, and the whole key is used.
std::string lowerKeyName(std::string_view key)
{
    std::string name(key.substr(key.find('_') + 1));
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The words are matched exactly and case-sensitively; "text:Live" gives a Text source holding
// "Live", and a bare "text:" gives an empty text.
std::optional<rh::TagSource> parseSource(std::string_view text)
{
    if (text == "leer")
        return rh::TagSource {rh::TagSourceKind::Empty, {}};
    if (text == "kartei")
        return rh::TagSource {rh::TagSourceKind::Record, {}};
    if (text.starts_with("text:"))
        return rh::TagSource {rh::TagSourceKind::Text, std::string(text.substr(5))};
    return std::nullopt;
}

// A choice among fixed words; nothing (and the reason) for another word.
template <typename T>
std::optional<std::string> choose(const CommandArgs& a, std::string_view option,
                                  std::initializer_list<std::pair<std::string_view, T>> words, T& out)
{
    // An absent option is no error and leaves `out` as it was.
    const std::string* value = a.value(option);
    if (!value)
        return std::nullopt;
    for (const auto& [word, meaning] : words)
        if (*value == word) {
            out = meaning;
            return std::nullopt;
        }
    // Lists the allowed words in table order for the message, e.g. "schnell, standard, hoch".
    std::string allowed;
    for (const auto& w : words)
        allowed += (allowed.empty() ? "" : ", ") + std::string(w.first);
    return "Unbekannter Wert für " + std::string(option) + ": \"" + *value + "\" (erlaubt: " + allowed + ")";
}

// A whole number in [low, high] in steps of `step` from `low`; the reason otherwise.
std::optional<std::string> number(const CommandArgs& a, std::string_view option, long long low, long long high,
                                  long long step, int& out)
{
    // Absent is accepted; anything integerArgument does not read as a whole number fails like an
    // out-of-range value.
    const std::string* value = a.value(option);
    if (!value)
        return std::nullopt;
    const auto n = integerArgument(*value);
    // The step counts from `low`: for 10..100 in steps of 10, 70 passes and 55 fails, since (55 -
    // 10) % 10 = 5. With step 1 every integer in range passes.
    if (!n || *n < low || *n > high || (*n - low) % step != 0)
        return "Ungültiger Wert für " + std::string(option) + ": \"" + *value + "\" (" + std::to_string(low) + " bis "
               + std::to_string(high) + (step > 1 ? ", in Schritten von " + std::to_string(step) : std::string())
               + ")";
    // Only reached for a value within [low, high], and callers pass int bounds, so the narrowing
    // keeps the value.
    out = static_cast<int>(*n);
    return std::nullopt;
}

// A filter frequency, or "aus" to leave that filter off.
std::optional<std::string> filterOption(const CommandArgs& a, std::string_view option, int low, int high, int step,
                                        bool& on, int& hz)
{
    // "aus" only switches the filter off and keeps the stored frequency; any other value goes to
    // number, which sets only the frequency and leaves `on` as it was.
    if (const std::string* value = a.value(option); value && *value == "aus") {
        on = false;
        return std::nullopt;
    }
    return number(a, option, low, high, step, hz);
}

} // namespace

// Copies every other argument to `rest` and replaces `args` only at the end, so on an error the
// caller's list is still whole.
std::optional<std::string> takeTagOptions(Args& args, rh::TagSources& sources)
{
    Args rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--tag") {
            rest.push_back(args[i]);
            continue;
        }
        // A trailing "--tag" with no spec after it.
        if (i + 1 >= args.size())
            return std::string("--tag braucht FELD=leer|kartei|text:WERT");
        // The pre-increment consumes the spec, so it is neither copied to `rest` nor read again as
        // an option.
        const std::string& spec = args[++i];
        const size_t eq = spec.find('=');
        // Without '=' this takes the whole spec; the npos test below is what rejects a bare
        // "titel".
        const std::string field = spec.substr(0, eq);
        const auto& table = rh::tagFieldTable();
        // The field name must equal the lowercased key exactly; "Titel=kartei" is not found.
        const auto info = std::find_if(table.begin(), table.end(),
                                       [&](const rh::TagFieldInfo& t) { return lowerKeyName(t.key) == field; });
        if (eq == std::string::npos || info == table.end())
            return "Unbekanntes Tag-Feld in --tag: \"" + spec + "\"";
        // Everything after the first '=' is the source, so "kommentar=text:a=b" stores the text
        // "a=b".
        const auto source = parseSource(std::string_view(spec).substr(eq + 1));
        if (!source)
            return "Unbekannte Quelle in --tag: \"" + spec + "\" (leer, kartei oder text:WERT)";
        // Indexed by the field's enum value; a later --tag for the same field overwrites an
        // earlier one.
        sources[static_cast<size_t>(info->field)] = *source;
    }
    args = std::move(rest);
    return std::nullopt;
}

std::optional<std::string> applyConvertOptions(const CommandArgs& a, rh::EncoderSettings& s)
{
    using rh::OutputType;
    // Without --typ the type is abr.
    std::string type = "abr";
    if (const std::string* t = a.value("--typ"))
        type = *t;
    // abr and cbr share the bitrate output and differ only in constantBitRate; vbr and wav leave
    // that flag as it was.
    if (type == "abr" || type == "cbr") {
        s.type = OutputType::Bitrate;
        s.constantBitRate = type == "cbr";
    } else if (type == "vbr") {
        s.type = OutputType::Quality;
    } else if (type == "wav") {
        s.type = OutputType::Wav;
    } else {
        return "Unbekannter Wert für --typ: \"" + type + "\" (erlaubt: abr, cbr, vbr, wav)";
    }
    if (const std::string* b = a.value("--bitrate")) {
        const auto n = integerArgument(*b);
        // A value that is no number, or not among kBitRates, fails; the setting stores the index
        // in kBitRates, not the rate itself.
        const auto it = n ? std::find(rh::kBitRates.begin(), rh::kBitRates.end(), *n) : rh::kBitRates.end();
        if (it == rh::kBitRates.end())
            return "Ungültige Bitrate: \"" + *b + "\" (32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320)";
        s.bitRatePosition = static_cast<int>(it - rh::kBitRates.begin());
    }
    // Starts from the current setting so an absent option writes back the same percentage; the
    // position is percent / 10 - 1, so 70 gives 6 and 100 gives 9.
    int percent = s.qualityPercent();
    if (auto e = number(a, "--qualitaet", 10, 100, 10, percent))
        return e;
    s.qualityPosition = percent / 10 - 1;
    // The shown volume -9..9 becomes position 0..18; -3 gives 6.
    int volume = s.volumeShown();
    if (auto e = number(a, "--lautstaerke", -9, 9, 1, volume))
        return e;
    s.volumePosition = volume + 9;
    if (auto e = choose<rh::VbrMode>(a, "--vbr-modus", {{"alt", rh::VbrMode::Standard}, {"neu", rh::VbrMode::Fast}},
                                     s.vbrMode))
        return e;
    if (auto e = choose<rh::EncodeQuality>(a, "--konvertierung",
                                           {{"schnell", rh::EncodeQuality::Fast},
                                            {"standard", rh::EncodeQuality::Standard},
                                            {"hoch", rh::EncodeQuality::High}},
                                           s.quality))
        return e;
    if (auto e = choose<rh::FilterMode>(a, "--filter",
                                        {{"standard", rh::FilterMode::Standard},
                                         {"ohne", rh::FilterMode::None},
                                         {"mit", rh::FilterMode::Custom}},
                                        s.filter))
        return e;
    // Tests s.filter after --filter was applied, so a default already set to Custom also allows
    // these options without --filter.
    if ((a.has("--hochpass") || a.has("--tiefpass")) && s.filter != rh::FilterMode::Custom)
        return std::string("--hochpass und --tiefpass gelten nur mit --filter mit");
    if (auto e = filterOption(a, "--hochpass", rh::kHighPassMin, rh::kHighPassMax, rh::kHighPassStep, s.highPass,
                              s.highPassHz))
        return e;
    if (auto e = filterOption(a, "--tiefpass", rh::kLowPassMin, rh::kLowPassMax, rh::kLowPassStep, s.lowPass,
                              s.lowPassHz))
        return e;
    if (auto e = number(a, "--threads", 1, rh::kMostThreads, 1, s.threads))
        return e;
    // Set from presence alone, so a default of true becomes false when the flag is absent.
    s.mono = a.has("--mono");
    s.log = a.has("--protokoll");
    return std::nullopt;
}

} // namespace rhcli
