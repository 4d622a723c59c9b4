/*
 * Tests how image files lying beside an audio file are found, and how a file's first embedded
 * picture is exported under the audio file's stem with an extension taken from its MIME type.
 */
#include "core/audio/PictureFiles.h"
#include "support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace rh;

// Only image files in the audio file's own folder count, whatever the case of the extension. Text
// files and subfolders are skipped, and the result is sorted before comparing because its order is
// not fixed.
TEST(PictureFiles, ImagesBesideTheAudioFileOnly)
{
    rhtest::TempDir dir;
    const std::string wav = dir.write("Album/lied.wav", "x");
    dir.write("Album/cover.JPG", "x");
    dir.write("Album/rueck.png", "x");
    dir.write("Album/notiz.txt", "x");
    dir.write("Album/Unter/tief.jpg", "x");
    auto found = externalPictureCandidates(wav);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string> {dir.file("Album/cover.JPG"), dir.file("Album/rueck.png")}));
}

TEST(PictureFiles, ExportWritesTheFirstEmbeddedPicture)
{
    rhtest::TempDir dir;
    const std::string with = rhtest::makeMp3(dir, "mit.mp3", {"-b", "64"}, 1.0);
    rhtest::tagWithMutagen(with, 3, {"APIC=2"});
    const std::string without = rhtest::makeMp3(dir, "ohne.mp3", {"-b", "64"}, 1.0);
    const std::string target = dir.file("export");
    std::filesystem::create_directory(target);
    // The return value counts the files exported, so the untagged file adds nothing, and an
    // unknown MIME type falls back to .jpg.
    EXPECT_EQ(exportPictures({with, without}, target, sharedReaderPool()), 1);
    const std::string png = rhtest::readFile(target + "/mit.png");
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_FALSE(std::filesystem::exists(target + "/ohne.jpg"));
    EXPECT_EQ(exportedPicturePath("/a/b.mp3", "/t", "image/unbekannt"), "/t/b.jpg");
}
