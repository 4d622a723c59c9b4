/*
 * Tests that a path's extension, case ignored, gives the image index and upper-case tip of its
 * file type, and that an unknown extension, no extension or a dot only in a folder name gives -1
 * and an empty tip.
 */
#include "core/catalogue/FileTypeColumn.h"

#include <gtest/gtest.h>

TEST(FileTypeColumn, ExtensionGivesPictureAndTip)
{
    struct Case {
        const char* path;
        int image;
        const char* tip;
    } cases[] = {
        {"C:\\Musik\\a.mp3", 0, "MP3"}, {"/m/b.Wav", 1, "WAV"},    {"x.midi", 2, "MIDI"}, {"x.MID", 2, "MID"},
        {"x.wma", 3, "WMA"},            {"x.m4a", 4, "M4A"},       {"x.mp3x", -1, ""},    {"noext", -1, ""},
        {"/dir.mp3/file", -1, ""},      {"a.flac", 5, "FLAC"},     {"a.OGG", 6, "OGG"},   {"a.oga", 6, "OGA"},
        {"a.opus", 7, "OPUS"},          {"a.aif", 8, "AIF"},       {"a.Aiff", 8, "AIFF"}, {"a.aifc", -1, ""},
    };
    // The tip is the extension as written in upper case, so "x.midi" and "x.MID" share image 2 but
    // keep their own tips.
    for (const Case& c : cases) {
        EXPECT_EQ(rh::fileTypeImage(c.path), c.image) << c.path;
        EXPECT_EQ(rh::fileTypeTip(c.path), c.tip) << c.path;
    }
}
