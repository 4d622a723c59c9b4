/*
 * Provides the trace clocks from CLOCK_MONOTONIC; the scope counter can be swapped for a test
 * function through an atomic pointer.
 */
#include "core/diag/TraceClock.h"

#include <atomic>
#include <ctime>

namespace rh::trace {
namespace {

int64_t monotonicNanoseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// A null pointer means the monotonic clock. The pointer is atomic so loads and stores from
// different threads do not race.
std::atomic<NanosecondCounter> g_counter{nullptr};

// Taken while the program loads.
const int64_t g_baseSeconds = static_cast<int64_t>(std::time(nullptr)) - monotonicNanoseconds() / 1000000000;

} // namespace

int64_t counterNanoseconds()
{
    const NanosecondCounter counter = g_counter.load();
    return counter ? counter() : monotonicNanoseconds();
}

int64_t tickMilliseconds()
{
    return monotonicNanoseconds() / 1000000;
}

int64_t baseSeconds()
{
    return g_baseSeconds;
}

void setCounterForTesting(NanosecondCounter counter)
{
    g_counter.store(counter);
}

} // namespace rh::trace
