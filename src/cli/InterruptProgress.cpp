#include "cli/InterruptProgress.h"

#include <csignal>

namespace rhcli {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;
struct sigaction g_previousInt {};
struct sigaction g_previousTerm {};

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
    sigaction(SIGINT, &action, &g_previousInt);
    sigaction(SIGTERM, &action, &g_previousTerm); // a polite kill, as from a service manager
}

InterruptProgress::~InterruptProgress()
{
    sigaction(SIGINT, &g_previousInt, nullptr);
    sigaction(SIGTERM, &g_previousTerm, nullptr);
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
