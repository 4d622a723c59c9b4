#pragma once
// Runs a conversion job: one encoder process per entry, at most job.threads at once, started
// in job order. A dispatcher thread starts a worker thread per entry as soon as one is free;
// each worker runs its encoder with the source as standard input, reads the progress from the
// shared file offset, checks the output, writes the private frame (through the hook) and
// names the file. cancel() stops the running encoders (SIGTERM, then SIGKILL), removes their
// outputs and starts nothing more.
//
// The window (or the command line) reads the per-entry state and progress whenever it likes:
// they are atomics, written by one thread at a time. An entry's outcome may be read once its
// state is Finished.
#include "core/convert/ConversionJob.h"
#include "core/fileops/FailedFile.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace rh {

enum class EntryState : uint8_t { Waiting = 0, Running = 1, Finished = 2 };

struct ConversionOutcome {
    bool ok = false;
    bool cancelled = false;  // stopped or never started because of cancel()
    std::string output;      // the file made (when ok, or when only the private frame failed)
    bool nameChanged = false; // a numbered name was taken
    std::string log;         // the log file, when one was written
    std::string error;       // German, why it failed
};

struct RunnerOptions {
    std::string encoder; // the program (see EncoderProgram.h)
    // After a successful encode of an MP3 with private data: writes the private frame into
    // the finished file (not yet under its name); nothing on success, else why not.
    std::function<std::optional<std::string>(const std::string& path, const CPrivateTag& entries)> writePrivateFrame;
    // Called on the worker's thread when an entry is finished (also after failure or cancel).
    std::function<void(size_t index)> finished;
    std::chrono::milliseconds progressInterval {200};
    std::chrono::milliseconds stopGrace {1000}; // between SIGTERM and SIGKILL
};

// The options the program runs conversions with: the encoder, and the private frame written
// into every new MP3 that has private data.
RunnerOptions conversionRunnerOptions(const std::string& encoder);

class ConversionRunner {
public:
    ConversionRunner(ConversionJob job, RunnerOptions options);
    ~ConversionRunner(); // cancels what still runs and waits for it
    ConversionRunner(const ConversionRunner&) = delete;
    ConversionRunner& operator=(const ConversionRunner&) = delete;

    void start();
    void cancel();
    bool cancelRequested() const { return m_cancel.load(); }
    // While held, no further entry starts; the running encoders go on. The window holds the
    // job while it asks whether to cancel, so that "Ja" still finds something to cancel.
    void holdBack(bool hold);
    // True once nothing runs and nothing more will start.
    bool done() const { return m_done.load(); }
    void wait();

    const ConversionJob& job() const { return m_job; }
    size_t count() const { return m_job.entries.size(); }
    EntryState state(size_t index) const { return m_entries[index].state.load(); }
    int progress(size_t index) const { return m_entries[index].progress.load(); }
    int runningCount() const { return m_running.load(); }
    int finishedCount() const { return m_finished.load(); }
    const ConversionOutcome& outcome(size_t index) const { return m_entries[index].outcome; }

    // After done(): the entries that failed, in job order (source path and reason).
    std::vector<FailedFile> failures() const;
    // After done(): how many entries were converted.
    int convertedCount() const;

private:
    struct Entry {
        std::atomic<EntryState> state {EntryState::Waiting};
        std::atomic<int> progress {0};
        ConversionOutcome outcome;
    };

    void dispatch();
    void work(size_t index);
    void convert(size_t index, ConversionOutcome& outcome);

    ConversionJob m_job;
    RunnerOptions m_options;
    std::unique_ptr<Entry[]> m_entries;
    std::atomic<bool> m_cancel {false};
    std::atomic<bool> m_done {false};
    std::atomic<bool> m_held {false};
    std::atomic<int> m_running {0};
    std::atomic<int> m_finished {0};
    std::mutex m_mutex; // for the two condition variables only
    std::condition_variable m_slotFree;
    std::condition_variable m_allDone;
    std::thread m_dispatcher;
    std::vector<std::thread> m_workers; // touched by the dispatcher thread only
};

// The closing line of a cancelled job: "43 von 308 konvertiert, abgebrochen".
std::string cancelledConversionText(int converted, int total);

} // namespace rh
