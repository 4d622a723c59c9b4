// The replace step of a tag write when another program shortens the file meanwhile: only that
// file fails, the program lives on, and no temporary file is left behind.
#include "TagWriteFixture.h"

#include "core/tagwrite/Mp3TagReplace.h"

#include <cstdlib>

using namespace rh;
using rhtest::readFile;

// The file is over 1 MiB (such files were mapped, and reading a mapping past a new end is a
// bus error); the stand-in worker cuts it just before the new file is checked.
TEST(Mp3TagReplace, AFileShortenedDuringTheCheckFailsAloneAndLeavesNoTemporary)
{
    rhtest::TempDir made;
    rhtest::TempDir dir;
    const std::string path = dir.write("lang.mp3", readFile(rhtest::makeMp3(made, "lang.mp3", {"-b", "128"}, 90.0)));
    ASSERT_GT(readFile(path).size(), size_t(1) << 20);
    ::setenv("RILLENHOF_REAL_READER", siblingProgram("rillenhof-reader").c_str(), 1);
    ::setenv("FAKE_READER_TRUNCATE_ON_OP", "9", 1);
    ::setenv("FAKE_READER_TRUNCATE", path.c_str(), 1);
    ReaderPool::Options options;
    options.workers = 1;
    options.workerProgram = RILLENHOF_SOURCE_DIR "/tests/support/misbehaving_reader.py";
    TagWriteOutcome outcome;
    {
        ReaderPool pool(options);
        TagWriteRequest r;
        r.title = "neu";
        outcome = writeMp3Tag(path, r, pool);
    }
    ::unsetenv("FAKE_READER_TRUNCATE_ON_OP");
    ::unsetenv("FAKE_READER_TRUNCATE");
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.reason.find("während des Schreibens"), std::string::npos) << outcome.reason;
    EXPECT_EQ(readFile(path).size(), 1000u); // as the other program left it
    EXPECT_EQ(rhtest::folderEntries(dir.str()), std::vector<std::string> {"lang.mp3"});
}
