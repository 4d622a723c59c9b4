#pragma once
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace rhtest {

// Runs `body` in a child that a wait for ever cannot hold: SIGALRM ends it after ten seconds
// (a FIFO opened for reading waits for a writer). Its exit code, or 128 + the signal.
inline int boundedChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(10);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace rhtest
