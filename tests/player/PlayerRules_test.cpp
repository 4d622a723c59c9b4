/*
 * Feeds table rows to the player's rule functions and compares each result, with the row's input
 * streamed into the failure message. It covers time text, volume mapping, engine choice and its
 * MIDI exception, display and error names, the libVLC folder rule, and that only a real libVLC
 * counts as bound.
 */
#include "player/PlayerRules.h"
#include "player/VlcLibrary.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using rh::EngineKind;

TEST(PlayerRules, TimeTextOfMilliseconds)
{
    // Hours show only from one hour up: 3907000 ms is 3907 s, that is 1 h 5 min 7 s, so
    // "01:05:07". 999 ms truncates to "00:00", and negative times also give "00:00".
    const struct {
        int64_t ms;
        const char* text;
    } cases[] = {
        {3907000, "01:05:07"}, {243000, "04:03"}, {0, "00:00"}, {999, "00:00"}, {59999, "00:59"}, {3600000, "01:00:00"},
        {-5, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rh::playTimeText(c.ms), c.text) << c.ms;
}

TEST(PlayerRules, VolumeMappingOfTheSystemEngine)
{
    // Volume 50 gives gain 0.5^2.5 ≈ 0.177, and 20·log10(0.177) ≈ −15.05 dB, hence −1505. Volume
    // 10 gives 0.1^2.5 ≈ 0.0032, that is −50 dB or −5000. Volumes 0 and 1 both sit at −10000.
    const struct {
        int volume;
        int hundredthsDb;
    } cases[] = {{0, -10000}, {1, -10000}, {10, -5000}, {50, -1505}, {100, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(rh::volumeHundredthsDb(c.volume), c.hundredthsDb) << c.volume;
        if (c.volume > 1) { // the linear gain is (v/100)^2.5 up to the truncation
            EXPECT_NEAR(rh::volumeGain(c.volume), std::pow(c.volume / 100.0, 2.5), 0.002) << c.volume;
        }
    }
    // Volume 0 gives an exact zero gain; the VLC mapping is checked only at 50.
    EXPECT_EQ(rh::volumeGain(0), 0.0);
    EXPECT_EQ(rh::vlcVolume(50), 100);
}

TEST(PlayerRules, EngineChoiceWithAndWithoutLibVlc)
{
    // Only setting 1 with libVLC bound yields VLC; setting 0, an unknown 7 or an unbound library
    // give the system engine.
    const struct {
        int setting;
        bool bound;
        EngineKind engine;
    } cases[] = {
        {1, true, EngineKind::Vlc}, {1, false, EngineKind::System}, {0, true, EngineKind::System},
        {0, false, EngineKind::System}, {7, true, EngineKind::System},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rh::effectiveEngine(c.setting, c.bound), c.engine) << c.setting << " " << c.bound;
}

TEST(PlayerRules, MidiFilesGoToVlcWhenTheSystemEngineIsChosen)
{
    // The exception covers .mid and .midi in any letter case, needs libVLC bound and applies only
    // when the system engine is chosen.
    const struct {
        EngineKind chosen;
        const char* path;
        bool bound;
        EngineKind engine;
    } cases[] = {
        {EngineKind::System, "/m/a.mid", true, EngineKind::Vlc},
        {EngineKind::System, "/m/a.MIDI", true, EngineKind::Vlc},
        {EngineKind::System, "/m/a.mid", false, EngineKind::System},
        {EngineKind::System, "/m/a.mp3", true, EngineKind::System},
        {EngineKind::Vlc, "/m/a.wav", true, EngineKind::Vlc},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rh::engineForFile(c.chosen, c.path, c.bound), c.engine) << c.path;
}

TEST(PlayerRules, EnginesAreNamedForWhatTheyAreHere)
{
    EXPECT_EQ(rh::engineDisplayName(EngineKind::System), "GStreamer");
    EXPECT_EQ(rh::engineDisplayName(EngineKind::Vlc), "VLC");
    // The VLC error text drops the message; the system engine's text puts it after a line break.
    EXPECT_EQ(rh::playerErrorText(EngineKind::Vlc, "x"), "Fehler im VLCPlayer");
    EXPECT_EQ(rh::playerErrorText(EngineKind::System, "kaputt"), "Fehler in GStreamer:\nkaputt");
}

// The program's own folder is taken only when it holds a whole VLC.
TEST(PlayerRules, VlcFolderRule)
{
    namespace fs = std::filesystem;
    rhtest::TempDir dir;
    const struct {
        const char* name;
        bool library, core, plugins;
        bool own;
    } cases[] = {
        {"whole", true, true, true, true},
        {"no-plugins", true, true, false, false},
        {"no-core", true, false, true, false},
        {"no-library", false, true, true, false},
        {"empty", false, false, false, false},
    };
    // Each case gets its own folder holding only its listed parts, so a folder lacking any one of
    // the three is refused.
    for (const auto& c : cases) {
        const fs::path folder = fs::path(dir.file(c.name));
        fs::create_directories(folder);
        if (c.library)
            std::ofstream(folder / "libvlc.so.5") << "x";
        if (c.core)
            std::ofstream(folder / "libvlccore.so.9") << "x";
        if (c.plugins)
            fs::create_directories(folder / "plugins");
        const rh::VlcPlace place = rh::locateVlc(folder.string());
        if (c.own) {
            EXPECT_EQ(place.folder, folder.string());
            EXPECT_EQ(place.library, (folder / "libvlc.so.5").string());
            EXPECT_EQ(place.coreLibrary, (folder / "libvlccore.so.9").string());
        } else {
            EXPECT_EQ(place.folder, "") << c.name;
            EXPECT_EQ(place.library, "libvlc.so.5") << c.name; // the system's search path
        }
    }
    // An empty folder name also gives the bare library name.
    EXPECT_EQ(rh::locateVlc("").library, "libvlc.so.5");
}

// A library that is not libVLC does not count as bound.
TEST(PlayerRules, ForeignLibraryIsNotBound)
{
    // libz loads but is not libVLC, so it is unbound and has no instance; a path that does not
    // exist is unbound too.
    rh::VlcLibrary notVlc({std::string(), "libz.so.1", std::string()});
    EXPECT_FALSE(notVlc.isBound());
    EXPECT_EQ(notVlc.instance(), nullptr);
    rh::VlcLibrary missing({std::string(), "/nonexistent/libvlc.so.5", std::string()});
    EXPECT_FALSE(missing.isBound());
}
