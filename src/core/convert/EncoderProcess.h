#pragma once
// One encoder child process: started with posix_spawn and an argument vector (no shell),
// LC_ALL=C.UTF-8 in its environment (LAME cuts tag texts at the first non-ASCII byte in the
// C locale), standard input an open file, standard output discarded, standard error into a
// given descriptor or discarded, in a process group of its own (a terminal's Ctrl-C reaches
// the program, which decides). Stopped with SIGTERM, then SIGKILL; always reaped.
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace rh {

class EncoderProcess {
public:
    EncoderProcess() = default;
    ~EncoderProcess(); // kills and reaps a child still running
    EncoderProcess(const EncoderProcess&) = delete;
    EncoderProcess& operator=(const EncoderProcess&) = delete;

    // 0 or the errno of a failed start. `stderrFd` -1 discards the messages; `stdoutFd` -1
    // discards the output (a decoder writes into a pipe).
    int start(const std::string& program, const std::vector<std::string>& arguments, int stdinFd, int stderrFd,
              int stdoutFd = -1);

    // Waits up to `timeout` for the end; true once the child has ended (and was reaped).
    bool wait(std::chrono::milliseconds timeout);
    // SIGTERM, up to `grace` for the end, then SIGKILL; reaped afterwards.
    void stop(std::chrono::milliseconds grace);

    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // After the end: the exit code, or -1 after a signal.
    int exitCode() const { return m_exitCode; }

private:
    bool reap(bool block);

    pid_t m_pid = 0;
    int m_pidFd = -1;
    int m_exitCode = -1;
};

// The environment for the encoder: this process's, with LC_ALL=C.UTF-8.
std::vector<std::string> encoderEnvironment();

} // namespace rh
