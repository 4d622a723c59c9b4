// What the small controls compute: brush descriptions, title texts from string ids, the
// numbers of a slider pair, the frames of an animated strip, and rows marked by path.
#include "core/app/AnimationPlan.h"
#include "core/app/BrushData.h"
#include "core/app/ReglerValue.h"
#include "core/app/RowMarking.h"
#include "core/app/TitleText.h"
#include "core/base/StringTable.h"

#include <gtest/gtest.h>

// The text is comma-separated signed numbers, and the colours read as 32-bit ARGB: -16777216 is
// 0xFF000000 and -1 is 0xFFFFFFFF. The third number is the type. Empty text fails; with one number
// the other fields keep their defaults, type 6.
TEST(BrushData, StoredTextGivesColoursTypeAndExtra)
{
    const auto b = BRUSHDATEN::fromText("-16777216,-1,1,0");
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->colour1, 0xFF000000u); // opaque black
    EXPECT_EQ(b->colour2, 0xFFFFFFFFu); // opaque white
    EXPECT_EQ(b->fill(), BRUSHDATEN::Fill::Horizontal);
    EXPECT_EQ(b->toText(), "-16777216,-1,1,0");

    EXPECT_FALSE(BRUSHDATEN::fromText("").has_value());
    const auto partial = BRUSHDATEN::fromText("255");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->colour1, 255u);
    EXPECT_EQ(partial->type, 6);
}

TEST(BrushData, FillTypesAndCentreColour)
{
    BRUSHDATEN b;
    const std::pair<int, BRUSHDATEN::Fill> types[] = {
        {0, BRUSHDATEN::Fill::PathCentre}, {4, BRUSHDATEN::Fill::BackwardDiagonal},
        {5, BRUSHDATEN::Fill::PathCorners}, {7, BRUSHDATEN::Fill::Solid2},
        {8, BRUSHDATEN::Fill::Solid1}, {9, BRUSHDATEN::Fill::None}, {-3, BRUSHDATEN::Fill::Solid1}};
    // Types outside the named ones still map to a fill: -3 gives Solid1, as 8 does.
    for (const auto& [type, fill] : types) {
        b.type = type;
        EXPECT_EQ(b.fill(), fill) << type;
    }
    b.colour1 = 0xFF0000FF;
    b.colour2 = 0x80FF0001;
    // Each channel is the truncated mean: alpha (0xFF + 0x80) / 2 = 0xBF, red 0xFF / 2 = 0x7F,
    // green 0, blue (0xFF + 0x01) / 2 = 0x80.
    EXPECT_EQ(b.averageColour(), 0xBF7F0080u);
}

TEST(BrushData, TitlePanelDefaultIsLightBlue)
{
    // Empty text gives the default brush; readable text is parsed instead, here giving type 3.
    const BRUSHDATEN b = rh::titleBrush("");
    EXPECT_EQ(b.colour1, 0xFFD2D2FFu);
    EXPECT_EQ(b.fill(), BRUSHDATEN::Fill::Solid1);
    EXPECT_EQ(rh::titleBrush("1,2,3,4").type, 3);
}

// A leading '#' makes the rest a semicolon list of string ids whose texts are joined. Empty items,
// 0 and 99998 add nothing here. Text without '#' comes back unchanged.
TEST(TitleText, StringIdsAreJoinedAndEmptyOnesSkipped)
{
    const std::string s1500(rh::loadString(1500));
    const std::string s1502(rh::loadString(1502));
    EXPECT_EQ(rh::resolveTitleText("#1500;;1502"), s1500 + s1502);
    EXPECT_EQ(rh::resolveTitleText("#1500;0;99998;1502;"), s1500 + s1502);
    EXPECT_EQ(rh::resolveTitleText("Kein Verweis"), "Kein Verweis");
    EXPECT_EQ(rh::resolveTitleText("#"), "");
}

// A scale divides the position by its first number and shows its second number of decimals with a
// comma: -15 / 10 → "-1,5", 7 / 100 → "0,07". Parsing takes a comma or a point, a plus sign and
// leading space. A comma can be typed only where the scale has decimals.
TEST(ReglerValue, TextsWithDecimalComma)
{
    const rh::ReglerScale plain;
    const rh::ReglerScale tenths {10, 1};
    EXPECT_EQ(rh::reglerText(42, plain), "42");
    EXPECT_EQ(rh::reglerText(-15, tenths), "-1,5");
    EXPECT_EQ(rh::reglerText(7, {100, 2}), "0,07");

    EXPECT_EQ(rh::reglerPosition("1,5", tenths), 15);
    EXPECT_EQ(rh::reglerPosition("+2.3", tenths), 23);
    EXPECT_EQ(rh::reglerPosition("0,29", {100, 2}), 29); // no 28 from 28.999…
    EXPECT_EQ(rh::reglerPosition(" 12", plain), 12);
    EXPECT_FALSE(rh::reglerPosition("abc", plain).has_value());
    EXPECT_FALSE(rh::reglerPosition("", plain).has_value());

    EXPECT_TRUE(rh::reglerAcceptsChar('-', plain));
    EXPECT_FALSE(rh::reglerAcceptsChar(',', plain));
    EXPECT_TRUE(rh::reglerAcceptsChar(',', tenths));
    EXPECT_FALSE(rh::reglerAcceptsChar('e', tenths));
}

TEST(ReglerValue, RangeMessages)
{
    EXPECT_EQ(rh::reglerRangeMessage(1, 16, {}), "Bitte geben Sie eine ganze Zahl zwischen 1 und 16 ein.");
    // With decimals, both bounds are shown at the scale: 0 and 25 tenths become "0,0" and "2,5".
    EXPECT_EQ(rh::reglerRangeMessage(0, 25, {10, 1}), "Bitte geben Sie eine Zahl zwischen 0,0 und 2,5 ein.");
}

TEST(AnimationPlan, RefusesDescriptionsThatDoNotFitThePicture)
{
    rh::AnimationPlan plan;
    const auto desc = [](int count, int perRow) {
        rh::AnimationDescription d;
        d.frameCount = count;
        d.framesPerRow = perRow;
        return d;
    };
    // set refuses a zero count, 257 frames, more frames per row than frames, a width that does not
    // split into whole columns, and a missing picture. A refused set leaves the plan invalid.
    EXPECT_FALSE(plan.set(desc(0, 1), 640, 320));
    EXPECT_FALSE(plan.set(desc(257, 4), 640, 320));
    EXPECT_FALSE(plan.set(desc(4, 5), 640, 320));
    EXPECT_FALSE(plan.set(desc(32, 3), 640, 320)); // 640 is no multiple of 3
    EXPECT_FALSE(plan.set(desc(32, 4), 0, 0));     // no picture
    EXPECT_FALSE(plan.isValid());
    EXPECT_TRUE(plan.set(desc(32, 4), 640, 320));
}

// Frames are 640 / 4 = 160 wide and 320 / (32 / 4) = 40 high. So frame 6 is row 1, column 2, at
// 320, 40, and frame 31 is at 480, 280. tick returns true when the frame advances.
TEST(AnimationPlan, AboutBoxStripFramesAndDelays)
{
    rh::AnimationDescription d;
    d.frameCount = 32;
    d.framesPerRow = 4;
    d.defaultDelay = 2;
    d.delays[1] = 3;
    rh::AnimationPlan plan;
    ASSERT_TRUE(plan.set(d, 640, 320));
    EXPECT_EQ(plan.frameRect(0), (rh::FrameRect {0, 0, 160, 40}));
    EXPECT_EQ(plan.frameRect(6), (rh::FrameRect {320, 40, 160, 40}));
    EXPECT_EQ(plan.frameRect(31), (rh::FrameRect {480, 280, 160, 40}));

    plan.start();
    EXPECT_FALSE(plan.tick());
    EXPECT_TRUE(plan.tick()); // frame 0 lasts the default 2 ticks
    EXPECT_EQ(plan.frame(), 1);
    EXPECT_FALSE(plan.tick());
    EXPECT_FALSE(plan.tick());
    EXPECT_TRUE(plan.tick()); // frame 1 its own 3
    // Frames 2 to 31 last 2 ticks each, so these 60 ticks bring the plan back to frame 0.
    for (int i = 0; i < 60; ++i)
        plan.tick();
    EXPECT_EQ(plan.frame(), 0); // wrapped after 31
    plan.stop();
    EXPECT_EQ(plan.frame(), -1);
    EXPECT_FALSE(plan.tick());
}

// Row a's path matches once its C:\Musik prefix becomes /mnt/musik. Row b differs only in letter
// case, and row d keeps its backslash, so neither is marked and the count is 2.
TEST(RowMarking, SubstitutedPathsByteForByte)
{
    // The old prefix of a substitution matches in any case; the paths themselves compare exactly.
    CProjektData params;
    params.add("C:\\MUSIK", "/mnt/musik", true);
    CListData a("C:\\Musik\\Jazz\\ä.mp3"), b("/home/u/b.mp3"), c("/home/u/c.mp3"), d("/home/u/AC\\DC.mp3");
    CListData* rows[] = {&a, &b, &c, &d};
    const int n = rh::markRowsWithPaths(rows, params,
                                        {"/mnt/musik/Jazz/ä.mp3", "/HOME/U/B.MP3", "/home/u/c.mp3", "/home/u/AC/DC.mp3"});
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(a.isMarked());
    EXPECT_FALSE(b.isMarked());
    EXPECT_TRUE(c.isMarked());
    EXPECT_FALSE(d.isMarked());
}
