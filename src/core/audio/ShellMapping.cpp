/*
 * Copies the values CShellInfo delivered into AudioFields and leaves each undelivered field as it
 * was. In MP3 correction mode only the four texts are copied.
 */
#include "core/audio/ShellMapping.h"

#include "core/audio/ShellInfo.h"

namespace rh {
namespace {

// Assigns only when the optional holds a value, converting it to the field's type with
// static_cast.
template <typename T, typename U>
void take(const std::optional<T>& value, U& field)
{
    if (value)
        field = static_cast<U>(*value);
}

} // namespace

void applyShellInfo(const CShellInfo& s, AudioFields& f, bool mp3Correction)
{
    take(s.m_strTitel, f.titel);
    take(s.m_strInterpret, f.interpret);
    take(s.m_strAlbum, f.album);
    take(s.m_strKommentar, f.kommentar);
    if (mp3Correction)
        return;
    take(s.m_strGenre, f.genre);
    take(s.m_strKanal, f.kanal);
    take(s.m_nBitRate, f.bitRate);
    take(s.m_nJahr, f.jahr);
    take(s.m_nTrack, f.track);
    take(s.m_nSampleRate, f.sampleRate);
    // Any nonzero value becomes 1, so the -1 that marks a variable-rate file is stored as 1. Zero
    // stays 0.
    if (s.m_bVBR)
        f.vbr = *s.m_bVBR != 0 ? 1 : 0;
    take(s.m_nLaenge, f.laenge);
    take(s.m_strVersion, f.version);
}

} // namespace rh
