// The progress line: its text (counts, rate with a decimal comma, remaining time, the current
// file shortened from the front), and a real command under a pseudo-terminal: the line on a
// terminal, nothing through a pipe or with --still, stdout the same in every case.
#include "cli/ProgressLine.h"
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace {

using namespace std::chrono_literals;

TEST(ProgressLineText, CountsRateRemainingAndTheFile)
{
    struct Case {
        int done, total;
        const char* label;
        const char* file;
        std::chrono::milliseconds elapsed;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {0, 30, "", "", 0ms, 80, "0/30"},
        {10, 40, "", "/musik/a.mp3", 5000ms, 80, "10/40  2,0 Dateien/s  noch 0:15  /musik/a.mp3"},
        {3, 3, "Schreibe Datensätze ...", "", 2000ms, 80, "Schreibe Datensätze ...  3/3  1,5 Dateien/s"},
        {1, 3601, "", "", 1000ms, 80, "1/3601  1,0 Dateien/s  noch 1:00:00"},
        // The file is cut at the front, so that its name stays; the width counts characters.
        {1, 2, "", "/sehr/langer/Ördner/Titel.mp3", 1000ms, 40, "1/2  1,0 Dateien/s  noch 0:01  …itel.mp3"},
        {1, 2, "", "/a/Gr\xF6n.mp3", 1000ms, 80, "1/2  1,0 Dateien/s  noch 0:01  /a/Grön.mp3"},
        {1, 2, "", "/a/b.mp3", 1000ms, 20, "1/2  1,0 Dateien/s  noch 0:01"}, // no room left for it
    };
    for (const Case& c : cases)
        EXPECT_EQ(rhcli::ProgressLine::text(c.done, c.total, c.label, c.file, c.elapsed, c.width), c.text) << c.text;
}

// Runs the CLI with stderr on a pseudo-terminal (or a pipe) and prints stdout and stderr as
// Python byte literals, one per line.
constexpr const char* kOnTerminal = R"PY(
import os, pty, subprocess, sys
tty = sys.argv[1] == "tty"
args = sys.argv[2:]
if tty:
    master, slave = pty.openpty()
    p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=slave, stdin=subprocess.DEVNULL)
    os.close(slave)
    err = b""
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the other end closed
            break
        if not chunk:
            break
        err += chunk
    out = p.stdout.read()
    p.wait()
else:
    p = subprocess.run(args, capture_output=True, stdin=subprocess.DEVNULL)
    out, err = p.stdout, p.stderr
print(p.returncode)
print(repr(out))
print(repr(err))
)PY";

struct ScanRun {
    std::string exitCode, out, err;
};

class ProgressOnTerminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(m_dir.file("musik"));
        const std::string wav = rhtest::makeWav(m_dir, "musik/a.wav", 0.2);
        for (int i = 0; i < 12; ++i)
            std::filesystem::copy_file(wav, m_dir.file("musik/lied" + std::to_string(i) + ".wav"));
    }

    // Scans into a new project each time.
    ScanRun scan(const std::string& mode, const std::vector<std::string>& extra = {})
    {
        const std::string project = m_dir.file("p" + std::to_string(++m_runs) + ".rhof");
        std::vector<std::string> args {"scan", m_dir.file("musik"), "-o", project};
        args.insert(args.end(), extra.begin(), extra.end());
        return cli(mode, args);
    }

    ScanRun cli(const std::string& mode, const std::vector<std::string>& cliArgs)
    {
        std::vector<std::string> args {m_script, mode, RILLENHOF_CLI};
        args.insert(args.end(), cliArgs.begin(), cliArgs.end());
        const rhtest::ProcessResult r = rhtest::runProcess("/usr/bin/python3", args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        ScanRun run;
        std::istringstream lines(r.out);
        std::getline(lines, run.exitCode);
        std::getline(lines, run.out);
        std::getline(lines, run.err);
        return run;
    }

    rhtest::TempDir m_dir;
    std::string m_script = m_dir.write("on_terminal.py", kOnTerminal);
    int m_runs = 0;
};

TEST_F(ProgressOnTerminal, OnlyOnATerminalAndNeverOnStdout)
{
    const ScanRun piped = scan("pipe");
    ASSERT_EQ(piped.exitCode, "0");
    EXPECT_EQ(piped.err, "b''");
    EXPECT_NE(piped.out.find("13 neu, 13 \\xc3\\xbcbernommen"), std::string::npos) << piped.out;

    const ScanRun shown = scan("tty");
    EXPECT_EQ(shown.exitCode, "0");
    EXPECT_EQ(shown.out, piped.out);
    // Drawn in place and wiped at the end, so the shell prompt starts on a clean line.
    EXPECT_NE(shown.err.find("\\r0/13\\x1b[K"), std::string::npos) << shown.err;
    EXPECT_TRUE(shown.err.ends_with("\\r\\x1b[K'")) << shown.err;
    EXPECT_EQ(shown.err.find("\\n"), std::string::npos) << shown.err;

    const ScanRun still = scan("tty", {"--still"});
    EXPECT_EQ(still.exitCode, "0");
    EXPECT_EQ(still.out, piped.out);
    EXPECT_EQ(still.err, "b''");
}

// copy prints a line per file while it works: each starts on a line of its own, the progress
// line wiped before it, and stdout is what it is without a terminal.
TEST_F(ProgressOnTerminal, ResultLinesDuringTheRunStayClean)
{
    ASSERT_EQ(scan("pipe").exitCode, "0");
    const std::string project = m_dir.file("p1.rhof");
    std::filesystem::create_directory(m_dir.file("ziel"));
    std::filesystem::create_directory(m_dir.file("ziel2"));
    const ScanRun piped = cli("pipe", {"copy", project, "--ziel", m_dir.file("ziel2"), "--flach"});
    const ScanRun shown = cli("tty", {"copy", project, "--ziel", m_dir.file("ziel"), "--flach"});
    ASSERT_EQ(shown.exitCode, "0");
    EXPECT_EQ(std::regex_replace(shown.out, std::regex("ziel/"), "ziel2/"), piped.out);
    EXPECT_EQ(piped.err, "b''");
    EXPECT_NE(shown.err.find("\\r0/13\\x1b[K"), std::string::npos) << shown.err;
    EXPECT_TRUE(shown.err.ends_with("\\r\\x1b[K'")) << shown.err;
}

} // namespace
