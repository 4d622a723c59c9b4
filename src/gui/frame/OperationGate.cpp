/*
 * Counts nested operation scopes in a global depth and keeps a queue of deferred work, each piece
 * paired with a guarded context. whenIdle runs work at once only when no scope is open and nothing
 * is queued, so earlier work keeps its place. The last Scope to end, or whenIdle when it is idle
 * with a backlog, posts runDeferred to the event loop. runDeferred runs queued work in order while
 * idle and skips pieces whose context was destroyed.
 */
#include "gui/frame/OperationGate.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

namespace rh {
namespace {

int g_depth = 0;

struct Deferred {
    QPointer<QObject> context;
    std::function<void()> work;
};

std::vector<Deferred>& deferred()
{
    static std::vector<Deferred> list;
    return list;
}

void runDeferred()
{
    // Each piece may start an operation of its own: the rest waits for that one too.
    while (!OperationGate::busy() && !deferred().empty()) {
        // The piece leaves the queue before it runs, so work that queues more cannot disturb it.
        Deferred next = std::move(deferred().front());
        deferred().erase(deferred().begin());
        if (next.context)
            next.work();
    }
}

} // namespace

OperationGate::Scope::Scope()
{
    ++g_depth;
}

OperationGate::Scope::~Scope()
{
    if (--g_depth == 0 && !deferred().empty() && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), runDeferred);
}

bool OperationGate::busy()
{
    return g_depth > 0;
}

void OperationGate::whenIdle(QObject* context, std::function<void()> work)
{
    if (!busy() && deferred().empty()) {
        work();
        return;
    }
    deferred().push_back({context, std::move(work)});
    if (!busy() && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), runDeferred);
}

} // namespace rh
