#include "core/audio/ReaderPool.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace rh {
namespace {

using Clock = std::chrono::steady_clock;

// Frames on the socket: a 4-byte little-endian length, then the bytes.
constexpr uint32_t kMaxFrame = 512u * 1024 * 1024;

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool writeFrame(int fd, const std::string& payload)
{
    std::string frame(4, '\0');
    const auto len = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i)
        frame[i] = static_cast<char>((len >> (8 * i)) & 0xFF);
    frame += payload;
    return writeAll(fd, frame.data(), frame.size());
}

// Takes one complete frame off the front of `buffer`, if there is one.
enum class FrameState { Incomplete, Complete, Broken };
FrameState takeFrame(std::string& buffer, std::string& payload)
{
    if (buffer.size() < 4)
        return FrameState::Incomplete;
    uint32_t len = 0;
    for (int i = 0; i < 4; ++i)
        len |= static_cast<uint32_t>(static_cast<uint8_t>(buffer[i])) << (8 * i);
    if (len > kMaxFrame)
        return FrameState::Broken;
    if (buffer.size() - 4 < len)
        return FrameState::Incomplete;
    payload = buffer.substr(4, len);
    buffer.erase(0, 4 + len);
    return FrameState::Complete;
}

std::string programFolder()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/'));
}

} // namespace

struct ReaderPool::Worker {
    pid_t pid = 0;
    int fd = -1;
    std::string inbox;
    bool busy = false;
    size_t index = 0;
    ReaderOp op = ReaderOp::Ping;
    Clock::time_point deadline;
};

std::string siblingProgram(const std::string& name)
{
    const std::string folder = programFolder();
    return folder.empty() ? name : folder + "/" + name;
}

ReaderPool::ReaderPool() : ReaderPool(Options()) {}

ReaderPool::ReaderPool(Options options)
    : m_program(options.workerProgram), m_timeout(options.timeout)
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
    for (auto& w : m_workers)
        stopWorker(*w, false);
}

bool ReaderPool::ensureRunning(Worker& w)
{
    if (w.pid > 0)
        return true;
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
    char* argv[] = {const_cast<char*>(m_program.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, m_program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return false;
    }
    w.pid = pid;
    w.fd = fds[0];
    w.inbox.clear();
    w.busy = false;
    return true;
}

void ReaderPool::stopWorker(Worker& w, bool kill)
{
    if (w.fd >= 0)
        ::close(w.fd); // end of input: a healthy worker leaves on its own
    if (w.pid > 0) {
        if (kill)
            ::kill(w.pid, SIGKILL);
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    w = Worker();
}

std::optional<ReaderAnswer> ReaderPool::call(const ReaderRequest& request)
{
    std::optional<ReaderAnswer> result;
    runAll({request}, [&](size_t, std::optional<ReaderAnswer> a) { result = std::move(a); });
    return result;
}

void ReaderPool::runAll(const std::vector<ReaderRequest>& requests, const AnswerFn& onAnswer,
                        const std::function<bool()>& shouldStop)
{
    size_t next = 0;
    size_t running = 0;
    bool stopping = false;

    const auto fail = [&](Worker& w, bool kill) {
        const size_t index = w.index;
        const bool wasBusy = w.busy;
        stopWorker(w, kill);
        if (wasBusy) {
            --running;
            onAnswer(index, std::nullopt);
        }
    };

    while (true) {
        if (!stopping && shouldStop && shouldStop())
            stopping = true;
        // Hand out work to idle workers.
        for (auto& wp : m_workers) {
            Worker& w = *wp;
            while (!w.busy && !stopping && next < requests.size()) {
                const size_t index = next++;
                if (!ensureRunning(w) || !writeFrame(w.fd, encodeRequest(requests[index]))) {
                    stopWorker(w, true);
                    onAnswer(index, std::nullopt);
                    continue;
                }
                w.busy = true;
                w.index = index;
                w.op = requests[index].op;
                w.deadline = Clock::now() + m_timeout;
                ++running;
            }
        }
        if (running == 0)
            return;

        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        auto wait = std::chrono::milliseconds(50);
        const auto now = Clock::now();
        for (auto& wp : m_workers) {
            if (!wp->busy)
                continue;
            fds.push_back({wp->fd, POLLIN, 0});
            owners.push_back(wp.get());
            wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(wp->deadline - now));
        }
        const int n = ::poll(fds.data(), fds.size(), static_cast<int>(std::max<int64_t>(0, wait.count())));
        if (n < 0 && errno != EINTR)
            return;
        for (size_t i = 0; i < fds.size(); ++i) {
            Worker& w = *owners[i];
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buf[65536];
                const ssize_t got = ::recv(w.fd, buf, sizeof buf, 0);
                if (got <= 0) { // the worker died (a crash inside a library, a kill)
                    fail(w, true);
                    continue;
                }
                w.inbox.append(buf, static_cast<size_t>(got));
                std::string payload;
                const FrameState state = takeFrame(w.inbox, payload);
                if (state == FrameState::Broken) {
                    fail(w, true);
                } else if (state == FrameState::Complete) {
                    ReaderAnswer answer;
                    const bool decoded = decodeAnswer(w.op, payload, answer);
                    w.busy = false;
                    --running;
                    if (decoded)
                        onAnswer(w.index, std::move(answer));
                    else
                        onAnswer(w.index, std::nullopt);
                }
            } else if (Clock::now() >= w.deadline) { // hung: stop it, go on with the others
                fail(w, true);
            }
        }
    }
}

ReaderPool& sharedReaderPool()
{
    static ReaderPool pool;
    return pool;
}

int runReaderWorker(int inFd, int outFd)
{
    std::string inbox;
    char buf[65536];
    while (true) {
        std::string payload;
        FrameState state;
        while ((state = takeFrame(inbox, payload)) == FrameState::Incomplete) {
            const ssize_t got = ::read(inFd, buf, sizeof buf);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return 0; // the program closed the connection
            inbox.append(buf, static_cast<size_t>(got));
        }
        if (state == FrameState::Broken)
            return 1;
        ReaderRequest request;
        if (!decodeRequest(payload, request))
            return 1;
        const ReaderAnswer answer = executeRequest(request);
        if (!writeFrame(outFd, encodeAnswer(request.op, answer)))
            return 0;
    }
}

} // namespace rh
