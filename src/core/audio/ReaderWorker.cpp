#include "core/audio/ReaderWorker.h"

#include "core/audio/ReaderFrames.h"
#include "core/audio/ReaderProtocol.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace rh {
namespace {

// Each request starts with at least kReaderCpuSecondsPerRequest of CPU time left. Asking the
// kernel costs three system calls, a good part of a small file's read; so the allowance is
// renewed with one second to spare and at most once a second of wall time: this process has
// one thread, so it cannot have used more CPU time than that since the last renewal.
class CpuAllowance {
public:
    void renewIfDue()
    {
        const auto now = std::chrono::steady_clock::now();
        if (m_renewed && now - m_lastRenewal < std::chrono::seconds(1))
            return;
        m_renewed = renew();
        m_lastRenewal = now;
    }

private:
    bool renew()
    {
        rusage used {};
        if (::getrusage(RUSAGE_SELF, &used) != 0)
            return false;
        if (!m_haveCeiling) {
            rlimit limit {};
            if (::getrlimit(RLIMIT_CPU, &limit) != 0)
                return false;
            m_ceiling = limit.rlim_max;
            m_haveCeiling = true;
        }
        rlim_t soft = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) + 2 + kReaderCpuSecondsPerRequest;
        if (m_ceiling != RLIM_INFINITY && soft > m_ceiling)
            soft = m_ceiling;
        const rlimit limit {soft, m_ceiling};
        return ::setrlimit(RLIMIT_CPU, &limit) == 0;
    }

    std::chrono::steady_clock::time_point m_lastRenewal {};
    rlim_t m_ceiling = RLIM_INFINITY;
    bool m_haveCeiling = false;
    bool m_renewed = false;
};

CpuAllowance& cpuAllowance()
{
    static CpuAllowance allowance;
    return allowance;
}

} // namespace

bool prepareReaderWorker(int argc, char** argv)
{
    // A hostile file must not make the worker eat the machine or leave core files behind.
    const rlimit noCore {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
#ifndef __SANITIZE_ADDRESS__ // the sanitizer reserves terabytes of address space for itself
    const rlim_t fourGiB = rlim_t(4) << 30;
    const rlimit memory {fourGiB, fourGiB};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    cpuAllowance().renewIfDue();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--parent=", 9) == 0) {
            // The parent may have died before the line above; then nobody would kill us.
            if (::getppid() != static_cast<pid_t>(std::atol(argv[i] + 9)))
                return false;
        }
    }
    return true;
}

int runReaderWorker(int inFd, int outFd)
{
    FrameBuffer inbox;
    char buf[65536];
    while (true) {
        uint32_t seq = 0;
        std::string message;
        FrameState state;
        while ((state = inbox.take(seq, message)) == FrameState::Incomplete) {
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
        if (!decodeRequest(message, request))
            return 1;
        cpuAllowance().renewIfDue();
        const ReaderAnswer answer = executeRequest(request);
        if (!writeReaderFrame(outFd, seq, encodeAnswer(request.op, answer)))
            return 0;
    }
}

} // namespace rh
