#pragma once
// The worker side of the reader processes (the program "rillenhof-reader").

namespace rh {

// Limits a worker sets on itself before any file is read: no core files, a memory ceiling,
// death with its parent (`--parent=PID` names it). False when that parent is already gone.
bool prepareReaderWorker(int argc, char** argv);

// CPU seconds one request may use before the kernel ends the worker: a backstop for a worker
// whose program cannot kill it (stopped, or gone before the worker noticed).
constexpr int kReaderCpuSecondsPerRequest = 60;

// The worker's main loop: answers framed requests from `inFd` on `outFd` until end of input.
int runReaderWorker(int inFd, int outFd);

} // namespace rh
