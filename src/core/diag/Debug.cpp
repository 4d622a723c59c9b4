/*
 * Routes trace lines from CDebug to the local viewer and, when a remote computer is named, to a
 * remote trace server. All of it goes through one process-wide TraceState guarded by a mutex.
 * configure() stores the settings and looks up the viewer. send() cuts, lays out and prefixes a
 * text, then hands it to the viewer and to writeRemote(). A remote failure clears the remote
 * computer name, so the reporter fires once and later lines stay local until configure() names a
 * computer again. The reporter is copied under the lock and called after the lock is released.
 */
#include "core/diag/Debug.h"

#include "core/diag/TraceClock.h"
#include "core/diag/TraceRemoteLink.h"
#include "core/diag/TraceViewerLink.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace {

struct TraceState {
    std::mutex mutex;
    // Atomic so isEnabled() can read it without the mutex; every other field is touched only with
    // the mutex held.
    std::atomic<int> enabled{0};
    std::string remoteComputer;
    std::string identity;
    // Advances on every remote attempt, even one whose open or send then fails.
    long counter = 0; // lines sent to the remote computer
    rh::TraceViewerLink viewer;
    rh::TraceRemoteLink remote;
    CDebug::Reporter reporter = [](const std::string& text) {
        std::fprintf(stderr, "rillenhof: %s\n", text.c_str());
    };
};

TraceState& state()
{
    // A function-local static is made on its first use, so a tracer running during static
    // initialisation of another file still finds it built.
    static TraceState s;
    return s;
}

std::string computerName()
{
    char name[512] = {};
    // Passing one byte less than the zeroed buffer keeps a final zero, so even a truncated name
    // stays terminated.
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::string failureText(const std::string& computer, const char* operation, const rh::TraceRemoteLink::Error& e)
{
    if (e.text.empty())
        return rh::format("RemoteComputer = %s\n\n%s - Fehler = %ld", computer, operation, e.code);
    return rh::format("RemoteComputer = %s\n\n%s - Fehler = %s", computer, operation, e.text);
}

// Writes one line to the remote computer; returns the failure text (empty on success), after
// which no further remote lines are written. Caller holds the mutex.
std::string writeRemote(TraceState& s, long kind, const std::string& text)
{
    const long counter = s.counter++;
    if (!s.remote.isOpen()) {
        // The link opens lazily on the first line after configure(). A failed open clears the
        // name, so send() stops calling this function.
        if (const auto e = s.remote.open(s.remoteComputer)) {
            std::string failure = failureText(s.remoteComputer, "CreateFile", e);
            s.remoteComputer.clear();
            return failure;
        }
    }
    if (const auto e = s.remote.send(rh::trace::remoteLine(counter, s.identity, kind, text))) {
        std::string failure = failureText(s.remoteComputer, "WriteFile", e);
        s.remoteComputer.clear();
        s.remote.close();
        return failure;
    }
    return {};
}

} // namespace

int CDebug::configure(int enabled, std::string_view remoteComputer, std::string_view identity)
{
    TraceState& s = state();
    std::lock_guard lock(s.mutex);
    s.enabled = enabled;
    // Only a different name closes the link; the same name keeps the open socket.
    if (s.remoteComputer != remoteComputer)
        s.remote.close();
    s.remoteComputer = std::string(remoteComputer);
    s.identity = identity.empty() ? computerName() : std::string(identity);
    if (enabled)
        s.viewer.lookUp();
    else
        s.viewer.close();
    // Example: enabled 1, no viewer, remote "host" gives 1; enabled 1, no viewer, empty remote
    // gives 0.
    return enabled != 0 && (s.viewer.found() || !s.remoteComputer.empty()) ? 1 : 0;
}

int CDebug::reconfigure()
{
    TraceState& s = state();
    // Copied under the lock and passed on after it is released, because configure() locks the same
    // non-recursive mutex and would deadlock.
    std::string remote, identity;
    {
        std::lock_guard lock(s.mutex);
        remote = s.remoteComputer;
        identity = s.identity;
    }
    return configure(s.enabled, remote, identity);
}

bool CDebug::isEnabled()
{
    return state().enabled.load(std::memory_order_relaxed) != 0;
}

void CDebug::send(std::string_view text, long kind, std::string_view sourceFile, int line)
{
    using namespace rh::trace;
    TraceState& s = state();
    std::string failure;
    CDebug::Reporter reporter;
    {
        std::lock_guard lock(s.mutex);
        const std::string cut = cutText(text);
        // Returns before any layout work when neither destination exists.
        if (!s.viewer.found() && s.remoteComputer.empty())
            return;
        const auto laidOut = layoutText(kind, cut, sourceFileName(sourceFile), line,
                                        clockText(baseSeconds(), tickMilliseconds()));
        if (!laidOut)
            return;
        const std::string finished = withProcessPrefix(*laidOut, static_cast<long>(::getpid()),
                                                       static_cast<long>(::gettid()));
        s.viewer.send(kind, finished);
        // A viewer that has gone does not stop the remote delivery of the same line.
        if (!s.remoteComputer.empty())
            failure = writeRemote(s, kind, finished);
        if (!failure.empty())
            reporter = s.reporter;
    }
    // Outside the lock: the reporter may show a window that traces itself.
    if (reporter)
        reporter(failure);
}

CDebug::Reporter CDebug::setFailureReporter(Reporter reporter)
{
    TraceState& s = state();
    std::lock_guard lock(s.mutex);
    std::swap(s.reporter, reporter);
    return reporter;
}
