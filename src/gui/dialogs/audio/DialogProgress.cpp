/*
 * Implements the progress port on a dialog's own QProgressBar. Cancel requests go through
 * CancelTest, and a stop is confirmed with a yes/no box.
 */
#include "gui/dialogs/audio/DialogProgress.h"

#include "core/base/StringTable.h"
#include "gui/frame/CancelTest.h"
#include "gui/frame/MessageBoxes.h"

#include <QProgressBar>

#include <algorithm>

namespace rh {

void DialogProgress::start(int count, int)
{
    // A negative count gives the range 0..0. textId is ignored.
    m_bar->setRange(0, std::max(count, 0));
    m_bar->setValue(0);
}

void DialogProgress::position(int done)
{
    // The value is clamped so it stays inside the bar's range.
    m_bar->setValue(std::clamp(done, m_bar->minimum(), m_bar->maximum()));
}

bool DialogProgress::cancelRequested()
{
    return CancelTest::run();
}

void DialogProgress::clearCancel()
{
    CancelTest::clear();
}

bool DialogProgress::confirmStop()
{
    return askStop(m_owner);
}

bool DialogProgress::askStop(QWidget* owner)
{
    // Only Yes confirms the stop; any other answer lets the action go on.
    return MessageBoxes::show(owner, MessageKind::YesNo, std::string(loadString(326))) == Button::Yes;
}

} // namespace rh
