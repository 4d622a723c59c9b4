/*
 * Starts a program directly, without a shell, and returns its exit code and whatever it wrote to
 * standard output and standard error. Both streams go to files in a TempDir that is removed only
 * after they are read back.
 */
#include "support/RunProcess.h"

#include "support/TempDir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace rhtest {

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args)
{
    ProcessResult result;
    TempDir dir;
    const std::string outPath = dir.file("out");
    const std::string errPath = dir.file("err");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input comes from /dev/null, so a child that reads its input sees end of file at
    // once instead of waiting.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    // If the spawn fails, exitCode stays -1 and out and err come back empty.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal is reported as 128 plus the signal number, e.g. SIGKILL (9)
        // gives 137.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

// posix_spawn does not search PATH, so the fallback name is resolved against the current
// directory.
ProcessResult runCli(const std::vector<std::string>& args)
{
#ifdef RILLENHOF_CLI
    return runProcess(RILLENHOF_CLI, args);
#else
    return runProcess("rillenhof-cli", args);
#endif
}

} // namespace rhtest
