// Picture size reduction: the height rule, an opaque white ground under transparent areas, and
// a save that is whole or nothing and never replaces the source picture.
#include "picture/PictureReduction.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>

using namespace rh;

TEST(PictureReduction, HeightFollowsTheProportionsTruncatedAndAtLeastOne)
{
    struct Case {
        int w, h, newWidth, height;
    };
    // 1000×750 to 450: 750 × 450 / 1000 = 337.5, truncated to 337. 100×300 to 450 gives 1350.
    // 5000×1 to 100 gives 0.02, raised to 1. A zero source width also gives 1.
    for (const Case c : {Case {1000, 750, 450, 337}, Case {800, 600, 800, 600}, Case {100, 300, 450, 1350},
                         Case {5000, 1, 100, 1}, Case {0, 10, 100, 1}}) {
        EXPECT_EQ(reducedHeight(c.w, c.h, c.newWidth), c.height) << c.w << "x" << c.h << " → " << c.newWidth;
    }
}

TEST(PictureReduction, TransparentAreasBecomeWhite)
{
    rhtest::TempDir dir;
    QImage source(200, 100, QImage::Format_ARGB32);
    source.fill(QColor(255, 0, 0, 0)); // fully transparent red
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            source.setPixelColor(x, y, QColor(0, 0, 255)); // left half opaque blue
    const std::string png = dir.file("quelle.png");
    ASSERT_TRUE(source.save(QString::fromStdString(png)));

    PictureReduction reduction;
    ASSERT_TRUE(reduction.load(png));
    EXPECT_EQ(reduction.sourceWidth(), 200);
    // Width 100 from a 200×100 source gives height 50, at quality 90; the result is JPEG data held
    // in memory.
    const std::string jpeg = reduction.encode(100, 90);
    ASSERT_FALSE(jpeg.empty());
    QImage result;
    ASSERT_TRUE(result.loadFromData(reinterpret_cast<const uchar*>(jpeg.data()), static_cast<int>(jpeg.size()), "JPEG"));
    EXPECT_EQ(result.size(), QSize(100, 50));
    // Pixel 80 comes from source x 160, in the transparent half; pixel 20 comes from the blue
    // half.
    const QColor right = result.pixelColor(80, 25);
    const QColor left = result.pixelColor(20, 25);
    // JPEG is lossy, so the colours are checked against thresholds rather than exact values.
    EXPECT_GT(right.red(), 240);
    EXPECT_GT(right.green(), 240);
    EXPECT_GT(right.blue(), 240);
    EXPECT_LT(left.red(), 30);
    EXPECT_GT(left.blue(), 200);
    // A lower quality gives a smaller file.
    EXPECT_LT(reduction.encode(100, 5).size(), reduction.encode(100, 95).size());
}

TEST(PictureReduction, SavesAJpgWholeAndNeverOverTheSource)
{
    rhtest::TempDir dir;
    QImage source(40, 30, QImage::Format_RGB32);
    source.fill(Qt::green);
    const std::string jpg = dir.file("quelle.jpg");
    ASSERT_TRUE(source.save(QString::fromStdString(jpg)));
    const std::string original = rhtest::readFile(jpg);
    PictureReduction reduction;
    ASSERT_TRUE(reduction.load(jpg));
    const std::string small = reduction.encode(20, 50);

    // Saving onto the source itself is refused, and so is saving through a symlink that points to
    // it; the last check shows the source bytes are unchanged.
    EXPECT_FALSE(saveReducedPicture(small, jpg, jpg, true).ok);
    std::filesystem::create_symlink("quelle.jpg", dir.file("link.jpg"));
    EXPECT_FALSE(saveReducedPicture(small, dir.file("link.jpg"), jpg, true).ok);
    EXPECT_EQ(rhtest::readFile(jpg), original);

    // "klein" gets ".jpg" added to it.
    const ReducedSave saved = saveReducedPicture(small, dir.file("klein"), jpg, false);
    ASSERT_TRUE(saved.ok) << saved.problem;
    EXPECT_EQ(saved.path, dir.file("klein.jpg"));
    EXPECT_EQ(rhtest::readFile(saved.path), small);
    // quelle.jpg, link.jpg and klein.jpg: no temporary or other extra file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 3);

    // Data that is not a picture fails to load.
    EXPECT_FALSE(reduction.load(dir.write("kaputt.png", "kein Bild")));
}

// The name typed without ".jpg" gets it; an existing file of that final name is kept unless the
// caller was told to replace it.
TEST(PictureReduction, ReplacesAnExistingFileOfTheFinalNameOnlyWhenAsked)
{
    rhtest::TempDir dir;
    QImage source(40, 30, QImage::Format_RGB32);
    source.fill(Qt::green);
    const std::string jpg = dir.file("quelle.png");
    ASSERT_TRUE(source.save(QString::fromStdString(jpg)));
    PictureReduction reduction;
    ASSERT_TRUE(reduction.load(jpg));
    const std::string small = reduction.encode(20, 50);
    const std::string cover = dir.write("cover.jpg", "das Titelbild des Benutzers");

    // The refusal reports the final path, cover.jpg, and a problem text, and it leaves the user's
    // file untouched.
    const ReducedSave refused = saveReducedPicture(small, dir.file("cover"), jpg, false);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.path, cover);
    EXPECT_FALSE(refused.problem.empty());
    EXPECT_EQ(rhtest::readFile(cover), "das Titelbild des Benutzers");

    // With replace set, the same save overwrites cover.jpg with the reduced picture.
    ASSERT_TRUE(saveReducedPicture(small, dir.file("cover"), jpg, true).ok);
    EXPECT_EQ(rhtest::readFile(cover), small);
    // The question to the user names the file that would be replaced.
    EXPECT_NE(replaceQuestion(cover).find(cover), std::string::npos);
}
