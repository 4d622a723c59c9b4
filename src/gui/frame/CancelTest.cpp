/*
 * Lets a long operation on the user-interface thread poll for a cancel request without letting the
 * user start anything else. run() installs a CancelTest on the application object, processes the
 * pending events once through it, removes it again and returns the shared request flag. While
 * installed, the filter turns ESC into a request, drops every other key press and the input kinds
 * listed in isSwallowedInput, and refuses window closes; paint and all other events pass on. The
 * flag persists between run() calls until clear() resets it, so clear() belongs at the start of
 * each operation.
 */
#include "gui/frame/CancelTest.h"

#include "gui/frame/OperationGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace rh {
namespace {

// The one cancel flag shared by every CancelTest call; it is set by ESC or request() and reset
// only by clear().
bool g_request = false;

// True for the input that the filter drops silently. KeyPress and Close are handled apart in
// eventFilter, and any event type not listed here is passed on.
bool isSwallowedInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CancelTest::requested()
{
    return g_request;
}

void CancelTest::clear()
{
    g_request = false;
}

void CancelTest::request()
{
    g_request = true;
}

// Returns the flag as it stands after this pass, so a request from an earlier pass or from
// request() is reported again until clear() is called.
bool CancelTest::run()
{
    // Whatever the events below start waits until the operation has ended.
    OperationGate::Scope running;
    // The filter is installed on the application object, so it sees the events of every object and
    // window, not only those of one widget.
    CancelTest filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    // Handles only the events that are already waiting and then returns; it does not wait for new
    // ones.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Taken off again before the stack object goes out of scope, so that input is handled normally
    // after the pass.
    QCoreApplication::instance()->removeEventFilter(&filter);
    return g_request;
}

bool CancelTest::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    // Every key press is consumed; only ESC also sets the flag.
    if (t == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            g_request = true;
        return true;
    }
    if (t == QEvent::Close) {
        // Ignoring the close event, and consuming it, keeps every window open while the operation
        // runs.
        event->ignore();
        return true;
    }
    if (isSwallowedInput(t))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace rh
