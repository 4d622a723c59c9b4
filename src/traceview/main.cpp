// rillenhof-traceview: binds the local trace socket and prints every line that arrives, one
// per line as "kind<TAB>text" on standard output. Ends on Ctrl+C, on SIGTERM, or after
// --count N lines.
#include "core/diag/TraceReceiver.h"
#include "core/diag/TraceViewerLink.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Written by the signal handler; volatile sig_atomic_t makes that write and the loop's read well
// defined.
volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

int usage()
{
    std::fprintf(stderr, "Aufruf: rillenhof-traceview [--count N]\n"
                         "Empfängt die Diagnosemeldungen von Rillenhof auf %s\n",
                 rh::TraceViewerLink::socketPath().c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // −1 means no limit; with --count the loop ends when the count reaches 0.
    long remaining = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc) {
            char* end = nullptr;
            remaining = std::strtol(argv[++i], &end, 10);
            // Rejects trailing text and counts of zero or less, e.g. "5x" or "0".
            if (*end != '\0' || remaining <= 0)
                return usage();
        } else {
            // Any other argument, or --count with no value after it, is a usage error.
            return usage();
        }
    }

    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    rh::TraceReceiver receiver;
    std::string error;
    if (!receiver.bind(rh::TraceViewerLink::socketPath(), error)) {
        std::fprintf(stderr, "rillenhof-traceview: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "ZTRDBG - Meldungssystem: warte auf %s\n", receiver.path().c_str());

    while (!g_stop && remaining != 0) {
        // The 250 ms timeout lets the loop notice g_stop soon after a signal, even when nothing
        // arrives.
        const auto message = receiver.receive(250);
        if (!message)
            continue;
        std::printf("%ld\t%s\n", message->kind, message->text.c_str());
        // Flushing each line lets a reader on a pipe see it at once.
        std::fflush(stdout);
        if (remaining > 0)
            --remaining;
    }
    return 0;
}
