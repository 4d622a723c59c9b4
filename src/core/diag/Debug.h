#pragma once
// The diagnostic trace channel. Lines go to the trace viewer on this computer
// (TraceViewerLink) and, when a remote computer is named, to the trace server there
// (TraceRemoteLink); both get the same finished texts. Tracing is off until configure() is
// called with a non-zero value (the program does so at start when the setting Debug/Debug
// is non-zero); while it is off no tracer object is made and nothing is looked up.
//
//     RH_TRACE(4, "CQuickSort: %d Sortloops", loops);   // a message with a level
//     RH_TRACE_SCOPE("CRillenhofDoc::Save");            // a traced scope, see MySignal.h
#include "core/base/Format.h"
#include "core/diag/TraceText.h"

#include <functional>
#include <string>
#include <string_view>

class CDebug {
public:
    // Stores the three (an empty identity becomes this computer's name) and looks for the
    // viewer. Returns 1 when enabled and a viewer was found or a remote computer is named.
    static int configure(int enabled, std::string_view remoteComputer, std::string_view identity);
    // configure() again with the stored values: a viewer started later is found this way.
    static int reconfigure();
    static bool isEnabled();

    // Sends a text with a call kind from a source position (see TraceText.h for the kinds).
    static void send(std::string_view text, long kind, std::string_view sourceFile, int line);

    // A printf-style message with a level (kindForLevel); sent when reconfigure() gives 1.
    template <typename... Args>
    static void message(int level, std::string_view sourceFile, int line, std::string_view format, const Args&... args)
    {
        if (isEnabled() && reconfigure() == 1)
            send(rh::format(format, args...), rh::trace::kindForLevel(level), sourceFile, line);
    }

    // Where a failure of the remote delivery is reported (once; the remote delivery is then
    // switched off). Standard error until the program sets its message box. Returns the
    // reporter that was set before.
    using Reporter = std::function<void(const std::string&)>;
    static Reporter setFailureReporter(Reporter reporter);
};

#define RH_TRACE(level, ...)                                                  \
    do {                                                                      \
        if (CDebug::isEnabled())                                              \
            CDebug::message((level), __FILE__, __LINE__, __VA_ARGS__);        \
    } while (false)
