#pragma once
// Work that must not run in the middle of a long operation. While an operation runs, its
// cancel test and its questions let the event loop turn, so a second program start handing
// over a project, or a timer of the form, could otherwise replace the rows the operation is
// walking or call the reader workers from inside their own run. Such work asks the gate:
// it runs at once when nothing is running, else as soon as the last operation has ended.
#include <QObject>

#include <functional>

namespace rh {

class OperationGate {
public:
    // Marks a long operation for its lifetime; operations may nest.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static bool busy();

    // Runs work now when idle, else after the last running operation has ended, in the
    // order asked. Nothing runs once context is gone.
    static void whenIdle(QObject* context, std::function<void()> work);
};

} // namespace rh
