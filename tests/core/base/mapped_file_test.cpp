// Files read into memory: what a reader holds survives another program shortening the file,
// and a FIFO is refused at once instead of waited for.
#include "core/base/MappedFile.h"
#include "support/BoundedChild.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Held whole, the bytes stay readable when the file is cut under the reader (a mapping of a
// file over 1 MiB would end the program with a bus error here).
TEST(MappedFile, AWholeFileSurvivesBeingShortenedUnderTheReader)
{
    rhtest::TempDir dir;
    std::string content(3 << 20, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 + i / 4096);
    const std::string path = dir.write("gross.mp3", content);
    const int code = rhtest::boundedChild([&] {
        rh::MappedFile file(path, rh::MappedFile::Load::Whole);
        if (!file.isOpen() || ::truncate(path.c_str(), 100) != 0)
            return 2;
        return file.bytes() == content ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

TEST(MappedFile, AFifoIsRefusedInsteadOfWaitedFor)
{
    rhtest::TempDir dir;
    const std::string fifo = dir.file("fifo.mp3");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const auto load : {rh::MappedFile::Load::MapLarge, rh::MappedFile::Load::Whole})
        EXPECT_EQ(rhtest::boundedChild([&] { return rh::MappedFile(fifo, load).isOpen() ? 1 : 0; }), 0);
}
