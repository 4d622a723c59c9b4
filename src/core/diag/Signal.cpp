/*
 * Sends a traced scope's entry line and, from the destructor, its exit line with the duration
 * measured on the trace counter.
 */
#include "core/diag/Signal.h"

#include "core/diag/Debug.h"
#include "core/diag/TraceClock.h"

CSignal::CSignal(std::string_view name, std::string_view sourceFile, int line)
    : m_text("CSignal (" + std::string(name) + ")")
    , m_sourceFile(sourceFile)
{
    // Without a destination m_entrySent stays false, so the destructor sends nothing.
    if (!CDebug::isEnabled() || CDebug::reconfigure() != 1)
        return;
    m_startNs = rh::trace::counterNanoseconds();
    CDebug::send(m_text, rh::trace::kKindScopeEntered, m_sourceFile, line);
    m_entrySent = true;
}

CSignal::~CSignal()
{
    if (!m_entrySent || !CDebug::isEnabled())
        return;
    // Example: 12,345,678 ns gives 12346 µs, shown as "12,346".
    const int64_t us = rh::trace::elapsedMicroseconds(rh::trace::counterNanoseconds() - m_startNs);
    CDebug::send(m_text + " [" + rh::trace::elapsedText(us) + " ms]", rh::trace::kKindScopeLeft, m_sourceFile, 0);
}
