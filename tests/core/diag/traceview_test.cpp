// The viewer program rillenhof-traceview receiving what the trace channel sends.
#include "TraceFixture.h"

#include "core/diag/MySignal.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to posix_spawn so the viewer inherits this process's environment.
extern char** environ;

namespace {

std::string viewerProgram()
{
    // Looks for rillenhof-traceview in the same directory as the RILLENHOF_CLI build path.
    return (std::filesystem::path(RILLENHOF_CLI).parent_path() / "rillenhof-traceview").string();
}

// Runs the viewer with its output in a file; waits until it has bound its socket.
class ViewerProcess {
public:
    ViewerProcess(const std::string& outPath, const std::string& socketPath, int count)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output goes to outPath and standard error to outPath plus ".err", both
        // truncated first.
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string errPath = outPath + ".err";
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string program = viewerProgram();
        const std::string countText = std::to_string(count);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--count"),
                        const_cast<char*>(countText.c_str()), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // Checks every 10 ms, up to 500 times, for the socket file to appear. If the socket file
        // already exists, the loop ends at once.
        for (int i = 0; i < 500 && m_pid > 0 && !std::filesystem::exists(socketPath); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~ViewerProcess()
    {
        // A viewer that is still running gets SIGTERM and is reaped, so the child does not outlive
        // the test.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // Only says that the spawn succeeded, not that the viewer bound its socket.
    bool running() const { return m_pid > 0; }
    // Waits up to five seconds for the viewer to end by itself; its exit code, or -1.
    int wait()
    {
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            // Checks without blocking. Once the viewer is reaped, m_pid becomes -1, so the
            // destructor sends no signal to a process id that is no longer the viewer's.
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
};

class TraceView : public rhtest::TraceFixture {};

} // namespace

TEST_F(TraceView, PrintsWhatTheProgramTraces)
{
    if (!std::filesystem::exists(viewerProgram()))
        GTEST_SKIP() << "rillenhof-traceview not built";
    const std::string out = runtime.file("viewer.txt");
    // The count of 4 makes the viewer end after entry, exit, the 500-character text and the kind-7
    // text, so wait returns 0 only once all four arrived. Each output line is the kind, a tab,
    // then the text.
    ViewerProcess viewer(out, socketPath(), 4);
    ASSERT_TRUE(viewer.running());
    ASSERT_EQ(CDebug::configure(1, "", ""), 1);

    {
        RH_TRACE_SCOPE("CRillenhofDoc::Serialize");
        rhtest::g_fakeNanoseconds += 12345000;
    }
    CDebug::send(std::string(500, 'z'), 4, "", 0);
    CDebug::send("egal", 7, "", 0);
    ASSERT_EQ(viewer.wait(), 0);

    const std::string prefix = rhtest::processPrefix();
    const std::string text = rhtest::readFile(out);
    EXPECT_NE(text.find("1\t" + prefix), std::string::npos) << text;
    EXPECT_NE(text.find("Konstruktor der Klasse CSignal (CRillenhofDoc::Serialize)  (Datei: traceview_test.cpp"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("2\t" + prefix), std::string::npos) << text;
    EXPECT_NE(text.find("Destruktor der Klasse CSignal (CRillenhofDoc::Serialize) [12,345 ms]"), std::string::npos)
        << text;
    // The kind-4 text arrives cut to 400 characters and followed directly by the line break.
    EXPECT_NE(text.find("4\t" + prefix + std::string(400, 'z') + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("7\t" + prefix + "Unbekannte Aufrufart: 7\n"), std::string::npos) << text;
}

TEST_F(TraceView, SecondViewerIsRefusedAndTheFirstKeepsItsSocket)
{
    if (!std::filesystem::exists(viewerProgram()))
        GTEST_SKIP() << "rillenhof-traceview not built";
    ViewerProcess first(runtime.file("first.txt"), socketPath(), 1);
    ASSERT_TRUE(first.running());
    ViewerProcess second(runtime.file("second.txt"), socketPath(), 1);
    // The second viewer finds the socket taken and exits with 1 and a message on standard error.
    // The first viewer then still receives, so its socket was not replaced.
    EXPECT_EQ(second.wait(), 1);
    EXPECT_NE(rhtest::readFile(runtime.file("second.txt.err")).find("Ein anderer Betrachter"), std::string::npos);

    ASSERT_EQ(CDebug::configure(1, "", ""), 1);
    CDebug::send("an den ersten", 4, "", 0);
    EXPECT_EQ(first.wait(), 0);
    EXPECT_NE(rhtest::readFile(runtime.file("first.txt")).find("an den ersten"), std::string::npos);
}
