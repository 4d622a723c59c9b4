/*
 * Each opened file gets a rising number, and every notification carries the number that was
 * current when it was posted. deliver therefore drops notifications that arrive after another file
 * was opened.
 */
#include "player/PlayerEngine.h"

#include "core/base/StringTable.h"

namespace rh {

std::string engineDisplayName(EngineKind kind)
{
    return std::string(loadString(kind == EngineKind::Vlc ? 465 : 464));
}

uint64_t CPlayerEngine::beginFile(const std::string& path)
{
    m_path = path;
    return ++m_file;
}

void CPlayerEngine::post(PlayerEvent event, std::string message)
{
    PlayerNotification n;
    n.event = event;
    n.positionMs = positionMs();
    n.lengthMs = lengthMs();
    n.file = m_file;
    n.message = std::move(message);
    // Queued: an owner that reacts by opening the next file never re-enters the engine.
    QMetaObject::invokeMethod(this, [this, n] { deliver(n); }, Qt::QueuedConnection);
}

void CPlayerEngine::deliver(const PlayerNotification& notification)
{
    if (notification.file == m_file)
        emit notified(notification);
}

void CPlayerEngine::postFailure(const std::string& message)
{
    post(PlayerEvent::Error, message);
    // Error is posted before Stopped, so the owner records the failure before moving on.
    post(PlayerEvent::Stopped);
}

} // namespace rh
