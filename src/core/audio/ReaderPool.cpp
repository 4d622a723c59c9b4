#include "core/audio/ReaderPool.h"

#include "core/audio/ReaderProcess.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace rh {
namespace {

using Clock = std::chrono::steady_clock;

// A request larger than this waits until its worker is idle: a worker writing a large answer
// while the pool writes a large request would otherwise wait for each other for ever.
constexpr size_t kQueueableRequest = 32 * 1024;

// After a stop, how long the requests already handed out may take before their workers are
// ended (a worker cannot be told to skip the requests queued in it).
constexpr std::chrono::milliseconds kStopGrace {100};

// While the workers have plenty queued, the program lets their answers gather this long
// between wake-ups (a worker reads a typical MP3 in a few hundredths of a millisecond).
constexpr std::chrono::microseconds kGatherPause {500};
constexpr int kQueueWorthPausing = 8;

// How long an idle worker may take to leave after its connection is closed.
constexpr std::chrono::milliseconds kLeaveGrace {300};

std::string programFolder()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/'));
}

struct Handed {
    uint32_t seq;
    size_t index;
    ReaderOp op;
};

} // namespace

struct ReaderPool::Worker {
    ReaderProcess process;
    std::deque<Handed> handed;  // requests sent, oldest (the one being read) first
    Clock::time_point deadline; // for the oldest
};

// One runAll: hands requests to workers, matches answers to them and replaces workers that fail.
class ReaderPool::Run {
public:
    Run(ReaderPool& pool, const std::vector<ReaderRequest>& requests, const AnswerFn& onAnswer)
        : m_pool(pool), m_requests(requests), m_onAnswer(onAnswer), m_tries(requests.size(), 0)
    {
    }

    // Also on an exception from a callback: a worker still reading for this run is killed, so
    // its answer can never reach a later one.
    ~Run()
    {
        for (auto& w : m_pool.m_workers) {
            if (!w->handed.empty()) {
                w->process.kill();
                w->handed.clear();
            }
        }
    }

    void execute(const std::function<bool()>& shouldStop)
    {
        while (true) {
            if (!m_stopping && shouldStop && shouldStop()) {
                m_stopping = true;
                m_stopDeadline = Clock::now() + kStopGrace;
            }
            for (auto& w : m_pool.m_workers)
                fill(*w);
            if (m_outstanding == 0) {
                if (m_stopping || !haveWork())
                    return;
                continue;
            }
            if (m_stopping && Clock::now() >= m_stopDeadline)
                return; // the destructor ends the workers still reading; their files get no answer
            if (!waitForAnswers())
                return;
        }
    }

private:
    enum class Loss { Died, Hung, Garbled };

    bool haveWork() const { return !m_retry.empty() || m_next < m_requests.size(); }

    size_t takeWork()
    {
        if (!m_retry.empty()) {
            const size_t index = m_retry.front();
            m_retry.pop_front();
            return index;
        }
        return m_next++;
    }

    // A worker is topped up once it has worked through half of its queue, so that requests go
    // out many to a write.
    size_t refillMark() const { return static_cast<size_t>(m_pool.m_queued) / 2; }

    void fill(Worker& w)
    {
        if (w.handed.size() > refillMark())
            return;
        while (!m_stopping && haveWork() && w.handed.size() < static_cast<size_t>(m_pool.m_queued)) {
            Batch batch = takeBatch(w);
            if (batch.handed.empty())
                return; // a large request waits for this worker to be idle
            switch (send(w, batch)) {
            case Sent::Yes:
                break;
            case Sent::NoWorker:
                for (const Handed& h : batch.handed)
                    m_onAnswer(h.index, std::nullopt);
                break;
            case Sent::WorkerDied:
                for (auto it = batch.handed.rbegin(); it != batch.handed.rend(); ++it)
                    m_retry.push_front(it->index);
                lose(w, Loss::Died);
                return;
            }
        }
    }

    // Requests for one write to a worker, each framed with its own sequence number.
    struct Batch {
        std::vector<Handed> handed;
        std::string frames;
    };

    // A large request goes alone, and only to an idle worker.
    Batch takeBatch(const Worker& w)
    {
        Batch b;
        while (haveWork() && w.handed.size() + b.handed.size() < static_cast<size_t>(m_pool.m_queued)) {
            const size_t index = takeWork();
            const std::string message = encodeRequest(m_requests[index]);
            const bool large = message.size() > kQueueableRequest;
            if (large && (!w.handed.empty() || !b.handed.empty())) {
                m_retry.push_front(index);
                break;
            }
            const uint32_t seq = m_pool.m_nextSeq++;
            appendReaderFrame(b.frames, seq, message);
            b.handed.push_back({seq, index, m_requests[index].op});
            if (large)
                break;
        }
        return b;
    }

    enum class Sent { Yes, NoWorker, WorkerDied };

    Sent send(Worker& w, const Batch& b)
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            // An idle worker that speaks (stray bytes, or it died meanwhile) is replaced first.
            if (w.process.isRunning() && w.handed.empty() && w.process.speaksUnasked())
                w.process.kill();
            if (!w.process.isRunning() && !w.process.start(m_pool.m_program))
                return Sent::NoWorker;
            if (w.process.send(b.frames)) {
                if (w.handed.empty())
                    w.deadline = Clock::now() + m_pool.m_timeout;
                w.handed.insert(w.handed.end(), b.handed.begin(), b.handed.end());
                m_outstanding += b.handed.size();
                return Sent::Yes;
            }
            if (!w.handed.empty())
                return Sent::WorkerDied;
            w.process.kill(); // it died while idle: a fresh one gets the requests
        }
        return Sent::NoWorker;
    }

    // Ends a worker. Its oldest request was the one being read: it gets one more try on a fresh
    // worker (the worker may have died of something else, or garbled its answer because of an
    // earlier file), and is unreadable when that fails too or when it hung. The others go back
    // to the queue.
    void lose(Worker& w, Loss loss)
    {
        w.process.kill();
        if (w.handed.empty())
            return;
        const size_t culprit = w.handed.front().index;
        for (auto it = w.handed.rbegin(); it != w.handed.rend(); ++it)
            if (it->index != culprit)
                m_retry.push_front(it->index);
        m_outstanding -= w.handed.size();
        w.handed.clear();
        if (loss != Loss::Hung && m_tries[culprit] == 0) {
            ++m_tries[culprit];
            m_retry.push_front(culprit);
            return;
        }
        m_onAnswer(culprit, std::nullopt);
    }

    // True while every worker that reads has more than half of its queue left: its answers can
    // gather for a moment and be taken with one wake-up instead of one each.
    bool wellFed() const
    {
        if (m_stopping || m_pool.m_queued < kQueueWorthPausing)
            return false;
        bool any = false;
        for (const auto& w : m_pool.m_workers) {
            if (w->handed.empty())
                continue;
            if (w->handed.size() <= refillMark())
                return false;
            any = true;
        }
        return any;
    }

    // False when waiting failed for good (the workers still reading are then killed).
    bool waitForAnswers()
    {
        if (wellFed())
            std::this_thread::sleep_for(kGatherPause);
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        auto now = Clock::now();
        auto wait = std::chrono::milliseconds(50);
        for (auto& w : m_pool.m_workers) {
            if (w->handed.empty())
                continue;
            fds.push_back({w->process.fd(), POLLIN, 0});
            owners.push_back(w.get());
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(w->deadline - now));
        }
        if (m_stopping)
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(m_stopDeadline - now));
        const int n = ::poll(fds.data(), fds.size(), static_cast<int>(std::max<int64_t>(0, wait.count())));
        if (n < 0 && errno != EINTR)
            return false;
        for (size_t i = 0; i < fds.size(); ++i) {
            Worker& w = *owners[i];
            if (fds[i].revents != 0)
                collect(w);
            if (!w.handed.empty() && Clock::now() >= w.deadline)
                lose(w, Loss::Hung);
        }
        return true;
    }

    void collect(Worker& w)
    {
        const bool open = w.process.receive();
        uint32_t seq = 0;
        std::string message;
        while (true) {
            const FrameState state = w.process.takeFrame(seq, message);
            if (state == FrameState::Incomplete)
                break;
            if (state == FrameState::Broken || w.handed.empty() || seq != w.handed.front().seq)
                return lose(w, Loss::Garbled);
            ReaderAnswer answer;
            if (!decodeAnswer(w.handed.front().op, message, answer))
                return lose(w, Loss::Garbled);
            const size_t index = w.handed.front().index;
            w.handed.pop_front();
            --m_outstanding;
            if (!w.handed.empty())
                w.deadline = Clock::now() + m_pool.m_timeout;
            else if (!w.process.inboxEmpty())
                w.process.kill(); // bytes after the last answer: nothing it says can be trusted
            m_onAnswer(index, std::move(answer));
            if (!w.process.isRunning())
                return;
        }
        if (!open)
            lose(w, Loss::Died);
    }

    ReaderPool& m_pool;
    const std::vector<ReaderRequest>& m_requests;
    const AnswerFn& m_onAnswer;
    std::vector<uint8_t> m_tries;   // extra tries each request has had
    std::deque<size_t> m_retry;     // requests to hand out again, before the untouched ones
    size_t m_next = 0;              // first request never handed out
    size_t m_outstanding = 0;       // requests with a worker now
    bool m_stopping = false;
    Clock::time_point m_stopDeadline;
};

std::string siblingProgram(const std::string& name)
{
    const std::string folder = programFolder();
    return folder.empty() ? name : folder + "/" + name;
}

ReaderPool::ReaderPool() : ReaderPool(Options()) {}

ReaderPool::ReaderPool(Options options)
    : m_program(options.workerProgram), m_queued(std::max(1, options.queuedPerWorker)), m_timeout(options.timeout)
{
    if (m_program.empty()) {
        const char* env = std::getenv("RILLENHOF_READER");
        m_program = env && *env ? env : siblingProgram("rillenhof-reader");
    }
    const char* count = std::getenv("RILLENHOF_READERS");
    m_workerCount = options.workers > 0 ? options.workers
                  : count && std::atoi(count) > 0 ? std::min(std::atoi(count), 64)
                  : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < m_workerCount; ++i)
        m_workers.push_back(std::make_unique<Worker>());
}

ReaderPool::~ReaderPool()
{
    // A worker that does not leave when its connection closes (hung in a file) is killed.
    for (auto& w : m_workers) {
        if (w->handed.empty())
            w->process.finish(kLeaveGrace);
        else
            w->process.kill();
    }
}

std::optional<ReaderAnswer> ReaderPool::call(const ReaderRequest& request)
{
    std::optional<ReaderAnswer> result;
    runAll({request}, [&](size_t, std::optional<ReaderAnswer> a) { result = std::move(a); });
    return result;
}

bool ReaderPool::runAll(const std::vector<ReaderRequest>& requests, const AnswerFn& onAnswer,
                        const std::function<bool()>& shouldStop)
{
    if (m_busy)
        return false;
    m_busy = true;
    struct Release {
        bool& busy;
        ~Release() { busy = false; }
    } release {m_busy};
    Run run(*this, requests, onAnswer);
    run.execute(shouldStop);
    return true;
}

ReaderPool& sharedReaderPool()
{
    static ReaderPool pool;
    return pool;
}

} // namespace rh
