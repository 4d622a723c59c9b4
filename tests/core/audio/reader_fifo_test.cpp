// The reader worker never waits on a FIFO: a tag library opening one would wait for a writer
// until the pool gave the worker up. Each kind of request is answered at once, as failed.
#include "core/audio/ReaderPool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace rh;

TEST(ReaderWorker, AFifoIsAnsweredAtOnceAsNotReadable)
{
    rhtest::TempDir dir;
    const std::string fifo = dir.file("fifo.mp3");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(10); // well below the pool's own time limit per request
        ReaderPool::Options options;
        options.workers = 1;
        ReaderPool pool(options);
        for (const ReaderOp op : {ReaderOp::Mp3Record, ReaderOp::ShellRecord, ReaderOp::TagDump, ReaderOp::Mp3Layout}) {
            const auto answer = pool.call({op, fifo});
            if (!answer || answer->ok)
                ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
