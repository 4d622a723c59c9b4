#pragma once
// The clocks of the trace channel: a high-resolution counter for the duration of scopes and a
// millisecond tick with the calendar time it started from, for the time of day of a line.
#include <cstdint>

namespace rh::trace {

int64_t counterNanoseconds();
int64_t tickMilliseconds();
// The calendar time at program start minus the tick count in whole seconds.
int64_t baseSeconds();

// Replaces the high-resolution counter, so tests can make a scope last an exact time;
// nullptr restores the real one.
using NanosecondCounter = int64_t (*)();
void setCounterForTesting(NanosecondCounter counter);

} // namespace rh::trace
