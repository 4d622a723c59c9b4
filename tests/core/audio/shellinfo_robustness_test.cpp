// The WMA and M4A reader on damaged files of our own and on the third-party corpus: every
// file is read or refused, never a crash or a read out of bounds (run under the sanitizers too).
#include "core/audio/ShellInfo.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Only exact lower-case extensions count. Path comparison is case-sensitive, so a ".WMA" file is
// skipped.
bool isShellFile(const fs::path& p)
{
    return p.extension() == ".wma" || p.extension() == ".m4a";
}

} // namespace

TEST(ShellInfoRobustness, DamagedFilesDeliverNothing)
{
    // Every .wma and .m4a file in this folder must fail to read and leave no value set.
    const fs::path folder = fs::path(RILLENHOF_SOURCE_DIR) / "tests/data/damaged-audio";
    int seen = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (!isShellFile(e.path()))
            continue;
        ++seen;
        SCOPED_TRACE(e.path().string());
        CShellInfo info;
        EXPECT_FALSE(info.read(e.path().string()));
        EXPECT_FALSE(info.deliveredAny());
    }
    // At least seven files must be seen, so that an empty or moved folder fails instead of passing
    // without any check.
    EXPECT_GE(seen, 7);
}

TEST(ShellInfoRobustness, EveryCorpusWmaAndM4aIsReadOrRefused)
{
    const fs::path corpus = fs::path(RILLENHOF_SHARED_DIR) / "corpus";
    // The corpus is optional; without it the test is skipped, not failed.
    if (!fs::exists(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(corpus)) {
        if (!e.is_regular_file() || !isShellFile(e.path()))
            continue;
        ++files;
        const std::string path = e.path().string();
        SCOPED_TRACE(path);
        CShellInfo info;
        // A refused file must deliver nothing. A file that was read may lack a channel count, but
        // where it has one, the text must be the one channelText gives for it.
        if (!info.read(path)) {
            EXPECT_FALSE(info.deliveredAny());
            continue;
        }
        if (info.m_nKanaele) {
            EXPECT_EQ(info.m_strKanal, CShellInfo::channelText(*info.m_nKanaele));
        }
        const std::string name = e.path().filename().string();
        // Three corpus files of known content are checked field by field.
        if (name == "issue_29.wma") {
            EXPECT_EQ(info.m_strTitel, "Señor Flamingos Adieu");
            EXPECT_EQ(info.m_nJahr, 2006);
            EXPECT_EQ(info.m_nTrack, 6);
        } else if (name == "silence-2.wma") {
            EXPECT_EQ(info.m_bVBR, -1);
            EXPECT_EQ(info.m_strVersion, "Windows Media Audio 9.1 Professional");
        } else if (name == "nonprintable-atom-type.m4a") {
            EXPECT_EQ(info.m_strKanal, "Mono");
            EXPECT_EQ(info.m_nSampleRate, 32000);
        }
    }
    // Fails when the corpus holds no .wma or .m4a file at all.
    EXPECT_GT(files, 0);
}
