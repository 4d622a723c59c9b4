/*
 * Turns the audio field record into a flat byte string and back, and gives indexed access to its
 * eight own text fields. Both directions walk the fields through visitFields, so the byte layout
 * follows that list and not the order in which the struct declares its members. A new field must
 * be added there once, and both ends of the pipe must use the same list.
 */
#include "core/audio/AudioFields.h"

#include "core/base/Wire.h"

namespace rh {
namespace {

// One list of every field, used by both directions of the byte form.
template <typename Fields, typename Visitor>
void visitFields(Fields& f, Visitor&& v)
{
    // This order is the byte layout. Reordering or inserting here changes the form for both
    // encoder and decoder at once.
    v(f.dateigroesse); v(f.version); v(f.layer); v(f.bitRate); v(f.vbr); v(f.sampleRate);
    v(f.kanal); v(f.laenge); v(f.interpret); v(f.titel); v(f.track); v(f.album); v(f.jahr);
    v(f.genre); v(f.kommentar); v(f.komponist); v(f.kodiertVon); v(f.origInterpret); v(f.url);
    v(f.rechtevermerk); v(f.suchbegriff); v(f.bewertung); v(f.tempo); v(f.user1); v(f.user2);
    v(f.user3); v(f.albumzusatz); v(f.coInterpret); v(f.hasId3v1); v(f.hasId3v2); v(f.hasLyrics3);
    v(f.modified);
}

} // namespace

std::string* ownField(AudioFields& f, int entry)
{
    std::string* fields[] = {&f.suchbegriff, &f.bewertung, &f.tempo, &f.user1,
                             &f.user2, &f.user3, &f.albumzusatz, &f.coInterpret};
    // Entry 0 is suchbegriff and 7 is coInterpret. Any entry outside 0 to 7 yields nullptr, so
    // callers must check the result.
    return entry >= 0 && entry < 8 ? fields[entry] : nullptr;
}

const std::string* ownField(const AudioFields& f, int entry)
{
    return ownField(const_cast<AudioFields&>(f), entry);
}

std::string encodeAudioFields(const AudioFields& f)
{
    WireWriter w;
    visitFields(f, [&](const auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, std::string>)
            w.str(field);
        else if constexpr (std::is_same_v<T, bool>)
            w.u8(field ? 1 : 0);
        else if constexpr (std::is_same_v<T, int64_t>) {
            // A 64-bit value goes as two 32-bit halves, low first. For example, -1 is written as
            // 0xFFFFFFFF twice and comes back as -1.
            w.u32(static_cast<uint32_t>(static_cast<uint64_t>(field)));
            w.u32(static_cast<uint32_t>(static_cast<uint64_t>(field) >> 32));
        } else
            w.i32(field);
    });
    return w.take();
}

bool decodeAudioFields(std::string_view bytes, AudioFields& out)
{
    WireReader r(bytes);
    // Decoding into a fresh record leaves out unchanged whenever the bytes are rejected.
    AudioFields f;
    visitFields(f, [&](auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, std::string>)
            field = r.str();
        else if constexpr (std::is_same_v<T, bool>)
            field = r.u8() != 0;
        else if constexpr (std::is_same_v<T, int64_t>) {
            // The low half is read in its own statement because the operands of | have no fixed
            // evaluation order, and one expression could swap the halves.
            const uint64_t low = r.u32();
            field = static_cast<int64_t>(low | (uint64_t(r.u32()) << 32));
        } else
            field = r.i32();
    });
    // Bytes left over after the last field reject the whole record, just as a read error does.
    if (!r.ok() || !r.atEnd())
        return false;
    out = std::move(f);
    return true;
}

} // namespace rh
