#pragma once
// A trace channel of the test's own: the viewer socket in a fresh runtime folder, a counter
// the test moves by hand, and tracing switched off again afterwards.
#include "core/diag/Debug.h"
#include "core/diag/TraceClock.h"
#include "core/diag/TraceViewerLink.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace rhtest {

inline int64_t g_fakeNanoseconds = 0;

class TraceFixture : public ::testing::Test {
protected:
    TempDir runtime;
    std::string oldRuntime;

    void SetUp() override
    {
        if (const char* v = std::getenv("XDG_RUNTIME_DIR"))
            oldRuntime = v;
        setenv("XDG_RUNTIME_DIR", runtime.str().c_str(), 1);
        g_fakeNanoseconds = 1000000000;
        rh::trace::setCounterForTesting([] { return g_fakeNanoseconds; });
    }
    void TearDown() override
    {
        CDebug::configure(0, "", "");
        rh::trace::setCounterForTesting(nullptr);
        if (oldRuntime.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
    }
    static std::string socketPath() { return rh::TraceViewerLink::socketPath(); }
};

// "PID=<this process>,TID=<this thread>,   "
std::string processPrefix();

} // namespace rhtest
