// The picture shown for a record: fitting into an area, the texts of slot and window, the
// step through a file's pictures, and where the picture comes from.
#include "core/audio/PictureDisplay.h"
#include "core/base/StringTable.h"
#include "support/AudioFixtures.h"

#include <gtest/gtest.h>

using namespace rh;

// fitPicture scales the picture to fill the area on its limiting side and centres it on the other.
// For 400x300 in 200x200 the scale is 1/2, giving 200x150 and y = (200-150)/2 = 25. For 3x7 in
// 10x10 the width is 3*10/7 = 4, truncated, and x = (10-4)/2 = 3.
TEST(PictureDisplay, FitsIntoTheAreaKeepingTheAspectRatio)
{
    struct Case {
        int w, h, areaW, areaH;
        FittedRect expected;
    };
    const Case cases[] = {
        {400, 300, 200, 200, {0, 25, 200, 150}}, // wider than the area: full width, centred vertically
        {100, 50, 200, 200, {0, 50, 200, 100}},  // smaller: scaled up
        {300, 400, 200, 200, {25, 0, 150, 200}}, // taller: full height, centred horizontally
        {1, 1, 56, 40, {8, 0, 40, 40}},
        {0, 10, 200, 200, {100, 95, 0, 10}},     // no width: kept as it is
        {3, 7, 10, 10, {3, 0, 4, 10}},           // truncating division
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitPicture(c.w, c.h, c.areaW, c.areaH), c.expected) << c.w << "x" << c.h;
}

TEST(PictureDisplay, CaptionTooltipAndPaneTexts)
{
    // 46285 bytes / 1024 = 45.20 KB. A size of -1 leaves the size text empty, but the three spaces
    // of the separator stay.
    EXPECT_EQ(pictureCaption(500, 400, 46285), "500*400   45.20 KB");
    EXPECT_EQ(pictureCaption(1, 1, -1), "1*1   ");
    DisplayPicture p;
    p.path = "/m/lied.mp3";
    p.description = "Vorderseite";
    p.mime = "image/jpeg";
    p.size = 2048;
    // The tooltip joins path, description, dimensions, size in KByte (2048 gives 2.00) and the
    // MIME subtype with CRLF.
    EXPECT_EQ(pictureTooltip(p, 10, 20), "/m/lied.mp3\r\nVorderseite\r\n10*20\r\n2.00 KByte\r\njpeg");
    p.description.clear();
    p.mime.clear();
    p.size = -1;
    // Empty description, empty MIME type and size -1 drop out entirely, yet a CRLF still follows
    // the dimensions.
    EXPECT_EQ(pictureTooltip(p, 10, 20), "/m/lied.mp3\r\n10*20\r\n");
    EXPECT_EQ(mimeSubtype("image/png"), "png");
    // A MIME string without a slash comes back whole.
    EXPECT_EQ(mimeSubtype("bmp"), "bmp");
    EXPECT_EQ(kilobyteText(-1), "");
    EXPECT_EQ(kilobyteText(1536), "1.50");
}

TEST(PictureDisplay, StepsThroughThePicturesWithWrapAround)
{
    // Stepping wraps at both ends, and a count of 0 or 1 always yields 0.
    EXPECT_EQ(steppedPictureIndex(2, +1, 3), 0);
    EXPECT_EQ(steppedPictureIndex(0, -1, 3), 2);
    EXPECT_EQ(steppedPictureIndex(1, +1, 3), 2);
    EXPECT_EQ(steppedPictureIndex(0, +1, 1), 0); // one picture: nothing moves
    EXPECT_EQ(steppedPictureIndex(0, -1, 0), 0);
    // An index past the last is not simply taken modulo the count: (4+1)%3 would be 2, but forward
    // gives 0 and backward gives the last index.
    EXPECT_EQ(steppedPictureIndex(4, +1, 3), 0); // past the last (the file changed): wraps
    EXPECT_EQ(steppedPictureIndex(4, -1, 3), 2);
}

// Only index 0 looks beside the audio file. kaputt.bmp fails the decoder, so cover.jpg is taken;
// its size 9 is the length of "JPEGBYTES". countPictures stays 0 because the external picture is
// not counted.
TEST(PictureDisplay, ExternalPictureForIndexZeroOnly)
{
    rhtest::TempDir dir;
    dir.write("Album/kaputt.bmp", "nonsense");
    dir.write("Album/cover.jpg", "JPEGBYTES");
    const std::string wav = rhtest::makeWav(dir, "Album/lied.wav", 0.2);
    const auto decodes = [](const std::string& bytes) { return bytes == "JPEGBYTES"; };

    const auto found = pictureForDisplay(wav, 0, decodes);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->external);
    EXPECT_EQ(found->path, dir.file("Album/cover.jpg"));
    EXPECT_EQ(found->description, loadString(332));
    EXPECT_EQ(found->size, 9);
    EXPECT_EQ(found->bytes, "JPEGBYTES");
    EXPECT_FALSE(pictureForDisplay(wav, 1, decodes).has_value());
    EXPECT_EQ(countPictures(wav), 0);
    // Nothing that decodes: no picture.
    EXPECT_FALSE(pictureForDisplay(wav, 0, [](const std::string&) { return false; }).has_value());
}

// Embedded indices here run 1 to 3, and index 3 is already past the pictures. The reported size is
// the length of the bytes returned, and the path is the MP3 itself.
TEST(PictureDisplay, EmbeddedPicturesOfAnMp3File)
{
    rhtest::TempDir dir;
    const std::string mp3 = rhtest::makeMp3(dir, "lied.mp3", {"-b", "64"}, 1.0);
    rhtest::tagWithMutagen(mp3, 3, {"APIC=3"});
    const auto any = [](const std::string& bytes) { return !bytes.empty(); };
    EXPECT_EQ(countPictures(mp3), 3);
    const auto second = pictureForDisplay(mp3, 2, any);
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->external);
    EXPECT_EQ(second->description, "Bild 2");
    EXPECT_EQ(second->mime, "image/png");
    EXPECT_EQ(second->size, static_cast<int64_t>(second->bytes.size()));
    EXPECT_EQ(second->path, mp3);
    EXPECT_FALSE(pictureForDisplay(mp3, 3, any).has_value());
}
