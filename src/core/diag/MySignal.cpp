/*
 * Makes a CSignal only when tracing is on; the unique_ptr destroys it when the scope ends.
 */
#include "core/diag/MySignal.h"

#include "core/diag/Debug.h"

CMySignal::CMySignal(std::string_view name, std::string_view sourceFile, int line)
{
    if (CDebug::isEnabled())
        m_signal = std::make_unique<CSignal>(name, sourceFile, line);
}

CMySignal::~CMySignal() = default;
