// When the "Was ist neu ?" window opens at start, and what the check stores.
#include "core/app/WhatsNewCheck.h"
#include "core/catalogue/Profile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* stored;
    const char* current;
    int hide; // HtmlView1/Anzeige
    bool shows;
};

class WhatsNewDecision : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(WhatsNewDecision, FollowsVersionThenBox)
{
    const Case& c = GetParam();
    EXPECT_EQ(rh::whatsNewShouldShow(c.stored, c.current, c.hide), c.shows)
        << "stored '" << c.stored << "' current '" << c.current << "' Anzeige " << c.hide;
}

INSTANTIATE_TEST_SUITE_P(Cases, WhatsNewDecision, ::testing::Values(
    Case {"", "1,0,0,1", 1, true},              // first start
    Case {"1,0,0,1", "1,0,0,1", 1, false},      // same version, box ticked
    Case {"1,0,0,1", "1,0,0,1", 0, true},       // same version, box not ticked
    Case {"4,2,0,0", "4,2,0,1", 1, true},       // newer build opens regardless of the box
    Case {"4,3,0,0", "4,2,9,9", 1, false},      // older program than last time: the box decides
    Case {"4,3,0,0", "4,2,9,9", 0, true},
    Case {"4,2", "4,2,0,0", 1, false},          // missing parts count as 0: equal
    Case {"4,2,x,0", "4,2,1,0", 1, true}));     // an unreadable part counts as 0

TEST(WhatsNewCheck, StoresCurrentVersionOnlyWhenItChanged)
{
    rhtest::TempDir dir;
    const std::string ini = dir.file("Rillenhof.ini");
    rh::Profile p(ini);
    EXPECT_TRUE(rh::runWhatsNewCheck(p, "1,0,0,1")); // first start
    EXPECT_EQ(p.getString("Rillenhof", "Programmversion", ""), "1,0,0,1");
    EXPECT_FALSE(rh::runWhatsNewCheck(p, "1,0,0,1")); // Anzeige defaults to 1
    p.writeInt("HtmlView1", "Anzeige", 0);
    EXPECT_TRUE(rh::runWhatsNewCheck(p, "1,0,0,1"));
    p.writeInt("HtmlView1", "Anzeige", 1);
    EXPECT_FALSE(rh::runWhatsNewCheck(p, "0,9,0,0")); // an older program: the box decides
    EXPECT_EQ(p.getString("Rillenhof", "Programmversion", ""), "0,9,0,0");
}
