/*
 * Forwards the progress of a long operation to the status bar and holds an OperationGate scope
 * from start() to end(); the cancel test goes to CancelTest.
 */
#include "gui/frame/StatusBarProgress.h"

#include "core/base/StringTable.h"
#include "gui/frame/CancelTest.h"
#include "gui/frame/MainStatusBar.h"

namespace rh {

void StatusBarProgress::start(int count, int textId)
{
    m_total = count;
    // A second start() without an end() in between keeps the one scope already held.
    if (!m_running)
        m_running.emplace();
    const QString text = textId ? QString::fromStdString(std::string(loadString(textId))) : QString();
    m_bar.startProgress(count, text);
}

void StatusBarProgress::position(int done)
{
    m_bar.setProgressStep(done, m_total);
}

void StatusBarProgress::end()
{
    m_bar.endProgress();
    m_running.reset();
}

bool StatusBarProgress::cancelRequested()
{
    return CancelTest::run();
}

void StatusBarProgress::clearCancel()
{
    CancelTest::clear();
}

} // namespace rh
