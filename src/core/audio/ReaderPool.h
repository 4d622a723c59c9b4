#pragma once
// A small pool of reader worker processes (the program "rillenhof-reader"). Each request runs
// in a worker; a worker that crashes, hangs or answers nonsense loses only the file it was
// reading (the answer is "unreadable") and is replaced. The pool also spreads a scan over all
// cores, with many requests queued in each worker: they go out several to a write, and while
// every worker has plenty left the answers gather between the program's wake-ups, so that
// the program spends little time per file.
//
// Every request carries a sequence number that its answer must echo: an answer that does not
// fit (another number, bytes that cannot be decoded, bytes nobody asked for) ends that worker.
#include "core/audio/ReaderProtocol.h"

#include <chrono>
#include <cstdint>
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
        int queuedPerWorker = 32;                         // requests handed to a worker at once
    };

    ReaderPool();
    explicit ReaderPool(Options options);
    ~ReaderPool();
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // One request; nothing when the worker crashed, hung or could not be started, or when the
    // pool is busy with another call (see busy()).
    std::optional<ReaderAnswer> call(const ReaderRequest& request);

    // Many requests over all workers. `onAnswer` runs on this thread, in order of completion,
    // with the request's index. `shouldStop` is asked at least every 50 ms; when it says yes,
    // requests not yet sent are skipped (they get no answer), the ones handed out have a tenth
    // of a second to be answered, and the workers still reading after that are ended (their
    // requests get no answer either). False, with no answer at all, when the pool is busy.
    using AnswerFn = std::function<void(size_t index, std::optional<ReaderAnswer> answer)>;
    bool runAll(const std::vector<ReaderRequest>& requests, const AnswerFn& onAnswer,
                const std::function<bool()>& shouldStop = {});

    // True while a call runs. Calls from inside it (a callback, or an event loop run by the
    // cancel test) are refused rather than mixed into the running one's workers.
    bool busy() const { return m_busy; }

    // The path of the worker program this pool starts.
    const std::string& workerProgram() const { return m_program; }
    int workerCount() const { return m_workerCount; }

private:
    struct Worker;
    class Run;

    std::string m_program;
    int m_workerCount = 1;
    int m_queued = 32;
    std::chrono::milliseconds m_timeout;
    std::vector<std::unique_ptr<Worker>> m_workers;
    uint32_t m_nextSeq = 1;
    bool m_busy = false;
};

// The pool shared by the whole program, made on first use.
ReaderPool& sharedReaderPool();

// Path of a program that sits beside the running one (build/bin, or the install folder).
std::string siblingProgram(const std::string& name);

} // namespace rh
