#include "cli/InterruptProgress.h"

#include "core/base/StringTable.h"

#include <csignal>
#include <iterator>

namespace rhcli {
namespace {

// SIGTERM: a polite kill, as from a service manager; SIGHUP: the terminal was closed. Left to
// their default both would end the program at once, with encoders running and temporaries left.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t g_interrupted = 0;
struct sigaction g_previous[std::size(kSignals)] {};

void onInterrupt(int)
{
    g_interrupted = 1;
}

} // namespace

InterruptProgress::InterruptProgress()
{
    g_interrupted = 0;
    struct sigaction action {};
    action.sa_handler = &onInterrupt;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &g_previous[i]);
        // An ignored signal stays ignored: nohup, or "&" in a script, asked for that.
        if (g_previous[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &action, nullptr);
    }
}

InterruptProgress::~InterruptProgress()
{
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
}

void InterruptProgress::start(int count, int textId)
{
    m_line.start(count, textId ? std::string(rh::loadString(textId)) : std::string());
}

bool InterruptProgress::cancelRequested()
{
    return g_interrupted != 0;
}

void InterruptProgress::clearCancel()
{
    g_interrupted = 0;
}

} // namespace rhcli
