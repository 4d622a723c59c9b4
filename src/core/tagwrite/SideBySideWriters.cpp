/*
 * Runs tag writes on writer threads, each owning a one-worker ReaderPool. hand queues a row, a
 * free thread takes it in queue order, and its outcome is stored under the row in m_done. take
 * blocks until that row's outcome is there, so the caller gets outcomes in the order it asks for
 * them. stop drops the queue, lets running writes finish and joins the threads; takeAfterStop then
 * returns what was written.
 */
#include "core/tagwrite/SideBySideWriters.h"

#include "core/audio/ReaderPool.h"
#include "core/tagwrite/FileTagWrite.h"

#include <algorithm>

namespace rh {

size_t tagWritersFor(size_t rows)
{
    // hardware_concurrency may report 0, which counts as one core. For example, 20 rows on 8 cores
    // give 2 * 8 = 16, clamped to 4; on 2 cores they give 4; fewer than 8 rows give 1.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    if (rows < 8 || cores < 2)
        return 1;
    // Two per core: much of a write is waiting for the disk to take the new file.
    return std::clamp<size_t>(2 * cores, 2, 4);
}

SideBySideWriters::SideBySideWriters(const std::string& workerProgram, size_t writers)
{
    for (size_t i = 0; i < writers; ++i) {
        ReaderPool::Options options;
        options.workers = 1;
        options.workerProgram = workerProgram;
        m_pools.push_back(std::make_unique<ReaderPool>(options));
    }
    // Threads start only once every pool exists; each gets the pointer of its own pool, which the
    // unique_ptr keeps at one address.
    for (auto& pool : m_pools)
        m_threads.emplace_back([this, p = pool.get()] { run(*p); });
}

SideBySideWriters::~SideBySideWriters()
{
    stop();
}

void SideBySideWriters::hand(size_t row, std::string path, TagWriteRequest request)
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back({row, std::move(path), std::move(request)});
        ++m_pending;
    }
    m_work.notify_one();
}

TagWriteOutcome SideBySideWriters::take(size_t row)
{
    std::unique_lock lock(m_mutex);
    // The row must have been handed out and not taken yet, or this wait never ends; a row dropped
    // by stop never arrives here.
    m_finished.wait(lock, [&] { return m_done.count(row) != 0; });
    TagWriteOutcome outcome = std::move(m_done[row]);
    m_done.erase(row);
    --m_pending;
    return outcome;
}

void SideBySideWriters::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Dropped rows leave the pending count now, since no one will take them.
        m_pending -= m_queue.size();
        m_queue.clear();
    }
    m_work.notify_all();
    // A thread in the middle of a write finishes it and stores its outcome before it sees
    // m_stopping. A second call, as from the destructor, finds no joinable thread.
    for (std::jthread& t : m_threads) {
        if (t.joinable())
            t.join();
    }
}

std::optional<TagWriteOutcome> SideBySideWriters::takeAfterStop(size_t row)
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_done.find(row);
    if (it == m_done.end())
        return std::nullopt;
    TagWriteOutcome outcome = std::move(it->second);
    m_done.erase(it);
    --m_pending;
    return outcome;
}

void SideBySideWriters::run(ReaderPool& pool)
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_work.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return; // the queue was dropped by stop()
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        TagWriteOutcome outcome = writeTagsOfFile(job.path, job.request, pool);
        {
            const std::lock_guard lock(m_mutex);
            m_done[job.row] = std::move(outcome);
        }
        // notify_all, since several callers of take may wait for different rows.
        m_finished.notify_all();
    }
}

} // namespace rh
