// The scan against an independent reader (mutagen) on files made with lame at every bit rate:
// lengths within a second, bit rates within 2 kbit/s, no file left unread.
#include "support/RunProcess.h"

#include <gtest/gtest.h>

TEST(MutagenComparison, LameFilesAtEveryBitRateAndMpegVersion)
{
    const auto r = rhtest::runProcess("/usr/bin/python3", {RILLENHOF_SOURCE_DIR "/bench/scan/compare_with_mutagen.py",
                                                           RILLENHOF_CLI, "--lame-set"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" 0 mismatches"), std::string::npos) << r.out;
}
