#pragma once
// Synthetic records with field lengths as in a real collection, for the benchmarks that
// write, read and open projects.
#include "core/catalogue/ListData.h"

#include <iterator>
#include <random>
#include <string>

namespace rhbench {

inline const char* const kArtists[] = {"Die Ärzte", "The Beatles", "Herbert Grönemeyer", "Antonín Dvořák",
                                       "Wolfgang Amadeus Mozart", "Pink Floyd", "Nena", "Kraftwerk",
                                       "Ludwig van Beethoven", "Fleetwood Mac", "坂本龍一", "Element of Crime"};
inline const char* const kWords[] = {"Liebe", "Nacht", "Sommer", "Straße", "Herz", "Blue", "Moon", "Rain", "Zeit",
                                     "Reise", "Licht", "Traum", "Fire", "Walzer", "Sinfonie", "Regen", "Wind"};
inline const char* const kGenres[] = {"Rock", "Pop", "Klassik", "Jazz", "Electronic", "Schlager", "Soundtrack"};

inline std::string words(std::mt19937& rng, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i) {
        if (i)
            s += ' ';
        s += kWords[rng() % std::size(kWords)];
    }
    return s;
}

// A record with field lengths as in a real collection: paths of 60 to 110 characters,
// titles of a few words, comments on a third of the records, GUID and both dates.
inline CListData syntheticRecord(std::mt19937& rng, int i)
{
    const std::string artist = kArtists[rng() % std::size(kArtists)];
    const std::string album = words(rng, 1 + static_cast<int>(rng() % 3));
    const std::string title = words(rng, 1 + static_cast<int>(rng() % 4));
    const int year = 1960 + static_cast<int>(rng() % 60);
    const int track = 1 + i % 14;
    CListData r("C:\\Musik\\" + artist + "\\" + album + " (" + std::to_string(year) + ")\\"
                + (track < 10 ? "0" : "") + std::to_string(track) + " - " + title + ".mp3");
    r.m_nDateigroesse = 2000000 + static_cast<int32_t>(rng() % 8000000);
    r.setVersion("MPEG 1");
    r.setLayer("Layer III");
    r.m_nBitRate = (rng() % 4) ? 192 : 320;
    r.m_bVBR = static_cast<int32_t>(rng() % 2);
    r.m_nSampleRate = 44100;
    r.setKanal("Joint Stereo");
    r.m_nLaenge = 120 + static_cast<int32_t>(rng() % 300);
    r.setInterpret(artist);
    r.setTitel(title);
    r.m_nTrack = track;
    r.setAlbum(album);
    r.m_nJahr = year;
    r.setGenre(kGenres[rng() % std::size(kGenres)]);
    if (rng() % 3 == 0)
        r.setKommentar("Aufgenommen in " + words(rng, 3));
    if (rng() % 4 == 0)
        r.setBewertung("****");
    r.m_dtDatei = rh::DateTime(40000.0 + static_cast<double>(rng() % 5000) + 0.5);
    return r;
}

} // namespace rhbench
