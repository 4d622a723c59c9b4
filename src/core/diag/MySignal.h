#pragma once
// A scope tracer that costs nothing while tracing is off: it makes its CSignal only when
// tracing is on.
//
//     RH_TRACE_SCOPE("CUtil::DeleteFileAndDirectory");
#include "core/diag/Signal.h"

#include <memory>
#include <string_view>

class CMySignal {
public:
    CMySignal(std::string_view name, std::string_view sourceFile, int line);
    ~CMySignal();
    CMySignal(const CMySignal&) = delete;
    CMySignal& operator=(const CMySignal&) = delete;

    // Whether a CSignal was made.
    bool active() const { return m_signal != nullptr; }

private:
    std::unique_ptr<CSignal> m_signal;
};

#define RH_TRACE_CONCAT_(a, b) a##b
#define RH_TRACE_CONCAT(a, b) RH_TRACE_CONCAT_(a, b)
#define RH_TRACE_SCOPE(name) CMySignal RH_TRACE_CONCAT(rhTraceScope_, __LINE__)((name), __FILE__, __LINE__)
