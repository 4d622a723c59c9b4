#pragma once
// How the core talks to a user interface. The desktop program implements these with its
// status bar, message boxes and list; tests implement them with plain fakes.
#include <chrono>
#include <string>
#include <vector>

namespace rh {

// Progress of a long operation and the user's request to cancel it (ESC).
class ProgressPort {
public:
    virtual ~ProgressPort() = default;
    // Starts a progress display of `count` steps with the string-table text `textId` (0 = none).
    virtual void start(int count, int textId) = 0;
    virtual void position(int done) = 0;
    virtual void end() = 0;
    // Runs the cancel test (keeps the window alive, reads ESC); true once the user asked to stop.
    virtual bool cancelRequested() = 0;
    virtual void clearCancel() = 0;
    // For operations run from a dialog: asks "stop the running action?"; true on yes.
    virtual bool confirmStop() { return true; }
};

// The cancel test of a loop that asks before it stops: true once the user asked to stop and
// confirmed it; a request the user takes back is cleared.
inline bool stopConfirmed(ProgressPort& progress)
{
    if (!progress.cancelRequested())
        return false;
    if (progress.confirmStop())
        return true;
    progress.clearCancel();
    return false;
}

// A progress that shows nothing and is never cancelled.
class NullProgress final : public ProgressPort {
public:
    void start(int, int) override {}
    void position(int) override {}
    void end() override {}
    bool cancelRequested() override { return false; }
    void clearCancel() override {}
};

// Message kinds of the message function.
enum class MessageKind { Error = 1, Warning = 2, StatusText = 3, Information = 4, YesNo = 5, YesNoCancel = 6 };
// The button a message returns (numbers as the message boxes of the original program).
enum class Button { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

class MessagePort {
public:
    virtual ~MessagePort() = default;
    // Shows a finished text (use rh::tr to fill a string-table entry) and returns the button.
    virtual Button message(MessageKind kind, const std::string& text) = 0;
};

// A list of failed paths under a title ("Die folgenden Dateien konnten nicht eingelesen werden").
class ErrorListPort {
public:
    virtual ~ErrorListPort() = default;
    virtual void showErrorList(const std::string& title, const std::vector<std::string>& paths, bool hideMarking) = 0;
    // The same list with each file's reason beside it (German); a list that has no place for
    // reasons shows the paths alone.
    virtual void showFailureList(const std::string& title, const std::vector<std::string>& paths,
                                 const std::vector<std::string>& reasons, bool hideMarking)
    {
        (void)reasons;
        showErrorList(title, paths, hideMarking);
    }
};

// True at most once per interval: long loops update progress and test for cancel through it.
class Ticker {
public:
    explicit Ticker(std::chrono::milliseconds interval = std::chrono::milliseconds(1000))
        : m_interval(interval), m_last(std::chrono::steady_clock::now()) {}
    bool due()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last < m_interval)
            return false;
        m_last = now;
        return true;
    }

private:
    std::chrono::milliseconds m_interval;
    std::chrono::steady_clock::time_point m_last;
};

} // namespace rh
