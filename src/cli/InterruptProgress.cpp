#include "cli/InterruptProgress.h"

#include <csignal>

namespace rhcli {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;
struct sigaction g_previous {};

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
    sigaction(SIGINT, &action, &g_previous);
}

InterruptProgress::~InterruptProgress()
{
    sigaction(SIGINT, &g_previous, nullptr);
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
