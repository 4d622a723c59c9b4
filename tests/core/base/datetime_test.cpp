/*
 * Checks DateTime's OLE date, in which day 0 is 30.12.1899 and the fraction is the time of day,
 * together with its dd.mm.yyyy hh:mm:ss text. It also covers the Null and Invalid states, rounding
 * to the second, and the round trip through time_t in local time.
 */
#include "core/base/DateTime.h"

#include <gtest/gtest.h>

using namespace rh;

TEST(DateTime, OleDateOfAKnownMoment)
{
    const DateTime dt = DateTime::fromParts({2012, 3, 7, 18, 4, 59});
    ASSERT_TRUE(dt.isValid());
    // 40975 days after 30.12.1899, plus 18:04:59 as a fraction of the day.
    EXPECT_NEAR(dt.oleDate(), 40975 + (18 * 3600 + 4 * 60 + 59) / 86400.0, 1e-9);
    EXPECT_EQ(dt.format(), "07.03.2012 18:04:59");
    EXPECT_EQ(DateTime(dt.oleDate()).format(), "07.03.2012 18:04:59");
}

TEST(DateTime, EpochNegativeAndSpecialStates)
{
    EXPECT_EQ(DateTime().format(), "30.12.1899 00:00:00");
    // The whole part -1 gives 29.12.1899, and the fraction 0.25 counts forward into that day as
    // 06:00, not back from midnight.
    EXPECT_EQ(DateTime(-1.25).format(), "29.12.1899 06:00:00");
    EXPECT_EQ(DateTime::fromParts({1899, 12, 29, 6, 0, 0}).oleDate(), -1.25);
    EXPECT_EQ(DateTime::invalid().format(), "Invalid DateTime");
    EXPECT_EQ(DateTime(0.0, DateTime::Null).format(), "");
    EXPECT_FALSE(DateTime::fromParts({2023, 2, 29, 0, 0, 0}).isValid());
    // A value far beyond any calendar date becomes the Invalid state, not a wrapped date.
    EXPECT_EQ(DateTime(1e300).format(), "Invalid DateTime");
}

TEST(DateTime, RoundsToTheNearestSecond)
{
    // 86399.6 seconds rounds up to 86400, so the time rolls over into the next day, 08.03.2012
    // 00:00:00.
    const double almostMidnight = 40975 + 86399.6 / 86400.0;
    EXPECT_EQ(DateTime(almostMidnight).format(), "08.03.2012 00:00:00");
}

TEST(DateTime, TimeTRoundTripInLocalTime)
{
    // TZ is fixed so mktime and DateTime agree on the zone. tm_isdst = -1 lets mktime decide
    // summer time itself.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    std::tm tm {};
    tm.tm_year = 2012 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 7;
    tm.tm_hour = 18;
    tm.tm_min = 4;
    tm.tm_sec = 59;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    const DateTime dt = DateTime::fromTimeT(t);
    EXPECT_EQ(dt.format(), "07.03.2012 18:04:59");
    EXPECT_EQ(dt.toTimeT(), t);
    EXPECT_EQ(DateTime::invalid().toTimeT(), -1);
}
