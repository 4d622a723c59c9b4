#pragma once
// A small pool of reader worker processes (the program "rillenhof-reader"). Each request runs
// in a worker; a worker that crashes or exceeds the time limit loses only its current file
// (the answer is "unreadable") and is replaced. The pool also spreads a scan over all cores.
#include "core/audio/ReaderProtocol.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rh {

class ReaderPool {
public:
    struct Options {
        int workers = 0;                                  // 0: one per core
        std::chrono::milliseconds timeout{20000};         // per request
        std::string workerProgram;                        // empty: found beside this program
    };

    ReaderPool();
    explicit ReaderPool(Options options);
    ~ReaderPool();
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // One request; nothing when the worker crashed, hung or could not be started.
    std::optional<ReaderAnswer> call(const ReaderRequest& request);

    // Many requests over all workers. `onAnswer` runs on this thread, in order of completion,
    // with the request's index. `shouldStop` is asked at least every 50 ms; when it says yes,
    // requests not yet sent are skipped and the call returns once the running ones are done.
    using AnswerFn = std::function<void(size_t index, std::optional<ReaderAnswer> answer)>;
    void runAll(const std::vector<ReaderRequest>& requests, const AnswerFn& onAnswer,
                const std::function<bool()>& shouldStop = {});

    // The path of the worker program this pool starts.
    const std::string& workerProgram() const { return m_program; }
    int workerCount() const { return m_workerCount; }

private:
    struct Worker;
    bool ensureRunning(Worker& w);
    void stopWorker(Worker& w, bool kill);

    std::string m_program;
    int m_workerCount = 1;
    std::chrono::milliseconds m_timeout;
    std::vector<std::unique_ptr<Worker>> m_workers;
};

// The pool shared by the whole program, made on first use.
ReaderPool& sharedReaderPool();

// Path of a program that sits beside the running one (build/bin, or the install folder).
std::string siblingProgram(const std::string& name);

// The worker's main loop: answers framed requests from `inFd` on `outFd` until end of input.
int runReaderWorker(int inFd, int outFd);

} // namespace rh
