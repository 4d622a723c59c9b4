#include "core/audio/ReaderProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace rh {

bool ReaderProcess::start(const std::string& program)
{
    kill();
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    // A worker's messages (a sanitizer report, say) go to a log when one is asked for.
    const char* log = std::getenv("RILLENHOF_READER_LOG");
    if (log && *log)
        posix_spawn_file_actions_addopen(&actions, 2, log, O_WRONLY | O_CREAT | O_APPEND, 0600);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Its own process group: Ctrl-C in a terminal reaches the program, not the workers. The
    // signal mask and the dispositions of the program (which may catch or block SIGINT) are
    // not passed on.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGINT, SIGTERM, SIGPIPE, SIGHUP})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // The worker dies with the program: it checks that its parent is still this process.
    const std::string parent = "--parent=" + std::to_string(::getpid());
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(parent.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return false;
    }
    m_pid = pid;
    m_fd = fds[0];
    m_inbox.clear();
    return true;
}

bool ReaderProcess::receive()
{
    char buf[65536];
    while (true) {
        const ssize_t got = ::recv(m_fd, buf, sizeof buf, MSG_DONTWAIT);
        if (got > 0) {
            m_inbox.append(buf, static_cast<size_t>(got));
            if (static_cast<size_t>(got) < sizeof buf)
                return true;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        return false; // end of the connection, or a broken one
    }
}

bool ReaderProcess::speaksUnasked() const
{
    if (!m_inbox.empty())
        return true;
    pollfd p {m_fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && p.revents != 0;
}

void ReaderProcess::kill()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
    reap();
}

void ReaderProcess::finish(std::chrono::milliseconds grace)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    const auto until = std::chrono::steady_clock::now() + grace;
    while (m_pid > 0) {
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid || (r < 0 && errno != EINTR)) {
            m_pid = 0;
            break;
        }
        if (std::chrono::steady_clock::now() >= until) {
            kill();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    reap();
}

void ReaderProcess::reap()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_pid > 0) {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    m_pid = 0;
    m_fd = -1;
    m_inbox.clear();
}

} // namespace rh
