// The five picture slots of the form over real files: an image file beside a WAV file, the
// embedded pictures of an MP3 file, and the setting that turns the display off.
#include "gui/form/MyBildControl.h"
#include "gui/form/PictureSlots.h"

#include "gui/GuiTestSupport.h"
#include "support/AudioFixtures.h"

#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/SettingsKeys.h"

#include <QImage>

#include <filesystem>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A failing ASSERT here returns only from this void helper, and the test then fails on the missing
// picture.
void writeJpeg(const std::string& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "JPG"));
}

TEST(PictureSlots, ImageFileBesideAWavFileInSlotZeroOnly)
{
    rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    // A 40x20 JPEG placed next to the WAV file is what slot 0 is expected to show.
    writeJpeg(dir.file("cover.jpg"), 40, 20);
    const std::string wav = rhtest::makeWav(dir, "lied.wav", 0.2);
    CListData record(wav);

    CPictureSlots pictures;
    pictures.showRecord(&record);
    const ShownPicture& shown = pictures.pictureSlot(0)->picture();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.image.size(), QSize(40, 20));
    // external marks a picture read from its own file rather than from the audio file.
    EXPECT_TRUE(shown.info.external);
    // The size is bytes / 1024 with two decimals; 2048 bytes give "2.00". It follows
    // "width*height" and three spaces.
    const QString kb = QString::number(static_cast<double>(std::filesystem::file_size(dir.file("cover.jpg"))) / 1024.0, 'f', 2);
    EXPECT_EQ(pictures.sizeText(0)->text(), QStringLiteral("40*20   %1 KB").arg(kb));
    const QString tip = pictures.pictureSlot(0)->toolTip();
    // The tooltip lines are separated by "\r\n": the picture's path, string 332, the dimensions,
    // and finally the size in KByte.
    EXPECT_TRUE(tip.startsWith(QString::fromStdString(dir.file("cover.jpg")) + "\r\n" +
                               QString::fromStdString(std::string(rh::loadString(332))) + "\r\n40*20\r\n"))
        << tip.toStdString();
    EXPECT_TRUE(tip.endsWith("\r\n" + kb + " KByte")) << tip.toStdString(); // an image file has no MIME type
    // Every other slot stays empty, with no size text and no tooltip.
    for (int i = 1; i < CPictureSlots::kSlots; ++i) {
        EXPECT_TRUE(pictures.pictureSlot(i)->picture().isNull()) << i;
        EXPECT_EQ(pictures.sizeText(i)->text(), "") << i;
        EXPECT_EQ(pictures.pictureSlot(i)->toolTip(), "") << i;
    }

    // A double click asks for the picture window on the slot's picture.
    QSignalSpy asked(&pictures, &CPictureSlots::pictureWindowRequested);
    // A double click on slot 0 sends pictureWindowRequested once, with 0 as its first argument.
    QTest::mouseDClick(pictures.pictureSlot(0), Qt::LeftButton);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.front().front().toInt(), 0);

    // Showing no record empties slot 0 again.
    pictures.showRecord(nullptr);
    EXPECT_TRUE(pictures.pictureSlot(0)->picture().isNull());
    EXPECT_EQ(pictures.sizeText(0)->text(), "");
}

TEST(PictureSlots, EmbeddedPicturesAndTheDisplaySwitchedOff)
{
    rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    // The helper then embeds pictures into the MP3, so that its pictures come from inside the
    // file.
    const std::string mp3 = rhtest::makeMp3(dir, "lied.mp3", {"-b", "64"}, 1.0);
    rhtest::tagWithMutagen(mp3, 3, {"APIC=2"});
    // A project made elsewhere: the stored path reaches the file through the resolver.
    CListData record("D:\\Musik\\lied.mp3");
    CPictureSlots pictures;
    // The resolver ignores the stored path and always returns the real file, so the Windows-style
    // path is never opened itself.
    pictures.setPathResolver([&mp3](const std::string&) { return mp3; });

    pictures.showRecord(&record);
    // Slots 0 and 1 show 1*1 pictures, slot 1's tooltip names "Bild 1", and slot 2 stays empty.
    EXPECT_EQ(pictures.sizeText(0)->text().left(6), "1*1   ");
    EXPECT_EQ(pictures.sizeText(1)->text().left(6), "1*1   ");
    EXPECT_TRUE(pictures.pictureSlot(1)->toolTip().contains("Bild 1"));
    EXPECT_EQ(pictures.sizeText(2)->text(), "");

    // After the display is switched off, showing the record again empties every slot and drops its
    // record pointer, so the setting is read on each showRecord call.
    rh::settings().set(rh::key::kAllgemeinBildanzeige, 0);
    pictures.showRecord(&record);
    for (int i = 0; i < CPictureSlots::kSlots; ++i) {
        EXPECT_TRUE(pictures.pictureSlot(i)->picture().isNull()) << i;
        EXPECT_EQ(pictures.pictureSlot(i)->record(), nullptr) << i;
        EXPECT_EQ(pictures.sizeText(i)->text(), "") << i;
    }
}

TEST(PictureSlots, ADamagedPictureLeavesTheSlotEmpty)
{
    rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    // The file starts with PNG header bytes followed by 64 filler bytes, so it cannot be decoded:
    // the slot stays empty and shows no size text.
    dir.write("cover.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\xff'));
    const std::string wav = rhtest::makeWav(dir, "lied.wav", 0.2);
    CListData record(wav);
    CPictureSlots pictures;
    pictures.showRecord(&record);
    EXPECT_TRUE(pictures.pictureSlot(0)->picture().isNull());
    EXPECT_EQ(pictures.sizeText(0)->text(), "");
}

} // namespace
