#pragma once
// Tag writes of many rows side by side. Writing one file is mostly waiting: for the worker
// that renders the tag, for the disk that takes the new file, for the worker that checks it.
// Several writer threads, each with a reader worker of its own, keep both cores busy; the
// calling thread hands rows out ahead of the one it waits for and takes the outcomes back in
// the rows' order, so records, progress and the stop are handled there alone.
#include "core/tagwrite/Mp3TagReplace.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace rh {

class ReaderPool;

class SideBySideWriters {
public:
    // `writers` threads, whose workers are `workerProgram`.
    SideBySideWriters(const std::string& workerProgram, size_t writers);
    ~SideBySideWriters(); // stops and waits for the writes in hand
    SideBySideWriters(const SideBySideWriters&) = delete;
    SideBySideWriters& operator=(const SideBySideWriters&) = delete;

    // Rows handed out and not yet taken back; the caller keeps this to a few per writer.
    size_t pending() const { return m_pending; }

    void hand(size_t row, std::string path, TagWriteRequest request);
    // Waits for the outcome of a handed-out row.
    TagWriteOutcome take(size_t row);
    // Rows not yet begun are dropped; the writes in hand are finished. Then the outcome of
    // every row that was written, or nothing for a dropped row.
    void stop();
    std::optional<TagWriteOutcome> takeAfterStop(size_t row);

private:
    struct Job {
        size_t row;
        std::string path;
        TagWriteRequest request;
    };
    void run(ReaderPool& pool);

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_finished;
    std::deque<Job> m_queue;
    std::map<size_t, TagWriteOutcome> m_done;
    bool m_stopping = false;
    size_t m_pending = 0;
    std::vector<std::unique_ptr<ReaderPool>> m_pools;
    std::vector<std::jthread> m_threads;
};

// How many writers a run of `rows` rows takes: 1 (write on the calling thread) for a few rows
// or a single core, else two per core, at most four.
size_t tagWritersFor(size_t rows);

} // namespace rh
