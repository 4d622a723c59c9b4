/*
 * Spawns the encoder with posix_spawn in a process group of its own, with redirected standard
 * streams and a fixed LC_ALL, then waits for, stops and reaps it. start records the pid and, where
 * the kernel offers one, a pidfd. wait polls that descriptor, or otherwise calls waitpid every 2
 * ms. reap collects the exit status, clears m_pid and closes the pidfd. stop and the destructor
 * signal the whole group through the negative pid.
 */
#include "core/convert/EncoderProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace rh {

namespace {

// A descriptor that becomes readable when the child ends (Linux 5.3 on); -1 where there is none.
int openPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    return -1;
#endif
}

// The pointers point into the strings' own buffers, so `texts` must outlive them and stay
// unchanged; the trailing nullptr ends the argv or envp array.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& t : texts)
        pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::vector<std::string> encoderEnvironment()
{
    std::vector<std::string> env;
    // Every inherited LC_ALL entry is dropped and one is appended, so the child sees exactly one.
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "LC_ALL=", 7) != 0)
            env.emplace_back(*e);
    env.emplace_back("LC_ALL=C.UTF-8");
    return env;
}

// The group gets SIGKILL and a blocking reap, so no zombie is left when the object goes.
EncoderProcess::~EncoderProcess()
{
    if (m_pid > 0) {
        ::kill(-m_pid, SIGKILL);
        reap(true);
    }
}

int EncoderProcess::start(const std::string& program, const std::vector<std::string>& arguments, int stdinFd,
                          int stderrFd, int stdoutFd)
{
    // argv[0] is the program path itself.
    std::vector<std::string> argv;
    argv.reserve(arguments.size() + 1);
    argv.push_back(program);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = encoderEnvironment();
    std::vector<char*> argPointers = pointersTo(argv);
    std::vector<char*> envPointers = pointersTo(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is always replaced; a stdout or stderr of -1 opens /dev/null instead.
    posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (stderrFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child starts with an empty signal mask, and the listed signals are reset to their
    // default action. Process group 0 makes the child the leader of a new group whose id equals
    // its pid, which kill(-pid) relies on.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGINT, SIGTERM, SIGPIPE, SIGHUP, SIGQUIT})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argPointers.data(), envPointers.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number; m_pid stays as it was.
    if (rc != 0)
        return rc;
    m_pid = pid;
    // The exit code is reset so that an earlier run's value is never reported.
    m_exitCode = -1;
    m_pidFd = openPidFd(pid);
    return 0;
}

bool EncoderProcess::reap(bool block)
{
    if (m_pid <= 0)
        return true;
    int status = 0;
    pid_t r;
    // waitpid is retried on EINTR; with WNOHANG it returns 0 while the child still runs.
    do
        r = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == 0)
        return false;
    // An exit by signal leaves -1. A waitpid failure still clears the pid, and the exit code stays
    // -1.
    if (r == m_pid)
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m_pid = 0;
    if (m_pidFd >= 0) {
        ::close(m_pidFd);
        m_pidFd = -1;
    }
    return true;
}

bool EncoderProcess::wait(std::chrono::milliseconds timeout)
{
    if (m_pid <= 0)
        return true;
    if (m_pidFd >= 0) {
        pollfd p {m_pidFd, POLLIN, 0};
        int r;
        do
            r = ::poll(&p, 1, static_cast<int>(timeout.count()));
        while (r < 0 && errno == EINTR);
        return reap(r > 0);
    }
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!reap(false)) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void EncoderProcess::stop(std::chrono::milliseconds grace)
{
    if (m_pid <= 0)
        return;
    // The whole group: an encoder behind a wrapper script goes too. (The group keeps its
    // number after the leader was reaped, so `group` is taken before.)
    const pid_t group = m_pid;
    ::kill(-group, SIGTERM);
    // If the group has not ended within `grace`, it gets SIGKILL and a blocking reap.
    if (!wait(grace)) {
        ::kill(-group, SIGKILL);
        reap(true);
    }
    ::kill(-group, SIGKILL); // what the leader left behind
}

} // namespace rh
