/*
 * Walks list rows through PlayRows callbacks and plays them one by one on PlayerEngines, driven by
 * engine notifications. start or next takes the first usable path from m_cursor on, each Ended or
 * Stopped calls playNext again, and when no path is left the run's failures go out once through
 * runEnded. Position notifications refresh the time text and enforce the seconds limit by stopping
 * the engine, which in turn advances the queue. An m_cursor of -1 means no run.
 */
#include "player/PlayQueue.h"

#include "core/base/PathText.h"
#include "core/base/StringTable.h"
#include "player/PlayerRules.h"

namespace rh {

PlayButtons playButtonsAfter(PlayerEvent event, const PlayButtons& before)
{
    switch (event) {
    // The fields are start, weiter, stopp, pause and fortsetzen in that order: while playing,
    // everything except fortsetzen is usable.
    case PlayerEvent::Playing: return {true, true, true, true, false};
    case PlayerEvent::Paused: return {true, true, true, false, true};
    case PlayerEvent::Opened:
    case PlayerEvent::Ended:
    case PlayerEvent::Stopped: return {true, true, false, false, false};
    case PlayerEvent::Position:
    case PlayerEvent::Error: break;
    }
    return before;
}

PlayQueue::PlayQueue(PlayerHub& hub, PlayRows rows, QObject* parent)
    : QObject(parent), m_rows(std::move(rows)), m_engines(hub)
{
    connect(&m_engines, &PlayerEngines::notified, this, &PlayQueue::notified);
    // A new engine choice ends the run instead of going on with the other engine.
    connect(&m_engines, &PlayerEngines::stoppingForChoice, this, [this] { m_cursor = -1; });
}

PlayQueue::~PlayQueue()
{
    m_cursor = -1;
    m_engines.stop();
}

void PlayQueue::start()
{
    m_failures.clear();
    m_cursor = 0;
    playNext();
}

void PlayQueue::next()
{
    // After a stop (cursor -1), Weiter begins a fresh run from the first row.
    if (m_cursor == -1) {
        m_failures.clear();
        m_cursor = 0;
    }
    playNext();
}

void PlayQueue::stop()
{
    m_cursor = -1;
    m_running = false;
    m_engines.stop();
}

void PlayQueue::pause()
{
    m_engines.pause();
}

void PlayQueue::resume()
{
    if (m_pendingSeek) {
        m_engines.seek(*m_pendingSeek);
        m_pendingSeek.reset();
    }
    m_engines.resume();
}

void PlayQueue::seek(int64_t positionMs)
{
    // While paused, the position is only remembered for resume(). When neither paused nor playing,
    // the move is ignored and nothing is redrawn.
    if (m_paused)
        m_pendingSeek = positionMs;
    else if (m_playing)
        m_engines.seek(positionMs);
    else
        return;
    showPosition(positionMs, m_lengthMs);
    emit changed();
}

std::optional<std::string> PlayQueue::nextPath()
{
    // Yields nothing when there is no count callback or after a stop has set the cursor to -1.
    if (m_cursor < 0 || !m_rows.count)
        return std::nullopt;
    const int count = m_rows.count();
    for (int row = m_cursor; row < count; ++row) {
        if (m_markedOnly && !m_rows.selected(row))
            continue;
        if (std::optional<std::string> path = m_rows.path(row)) {
            m_cursor = row + 1;
            return path;
        }
    }
    // Parking the cursor at count makes later calls find nothing until start resets it.
    m_cursor = count;
    return std::nullopt;
}

void PlayQueue::playNext()
{
    const std::optional<std::string> path = nextPath();
    if (!path) {
        m_timeText.clear();
        m_positionMs = m_lengthMs = 0;
        emit changed();
        if (m_running) {
            m_running = false;
            // The list is moved out and cleared before emitting, so a slot that starts a new run
            // begins with no failures.
            const std::vector<std::string> failures = std::move(m_failures);
            m_failures.clear();
            emit runEnded(failures);
        }
        return;
    }
    m_running = true;
    m_positionMs = m_lengthMs = 0;
    m_pendingSeek.reset();
    m_engines.play(*path);
    emit changed();
}

void PlayQueue::showPosition(int64_t positionMs, int64_t lengthMs)
{
    m_positionMs = positionMs;
    m_lengthMs = lengthMs;
    m_timeText = rh::tr(322, playTimeText(positionMs), playTimeText(lengthMs));
}

void PlayQueue::notified(const PlayerNotification& n)
{
    m_buttons = playButtonsAfter(n.event, m_buttons);
    switch (n.event) {
    case PlayerEvent::Position:
        showPosition(n.positionMs, n.lengthMs);
        emit changed();
        // A file plays until its position is past N seconds; its "stopped" plays the next row.
        if (m_limitSeconds && *m_limitSeconds < n.positionMs / 1000)
            m_engines.stop();
        return;
    case PlayerEvent::Playing:
        m_playing = true;
        m_paused = false;
        if (const CPlayerEngine* engine = m_engines.current())
            m_title = SplitPath::of(engine->currentPath()).fileName();
        break;
    case PlayerEvent::Paused:
        m_playing = false;
        m_paused = true;
        break;
    case PlayerEvent::Opened:
        break;
    case PlayerEvent::Error:
        // Only the path is recorded here; the Stopped that follows an error advances the queue.
        if (const CPlayerEngine* engine = m_engines.current())
            m_failures.push_back(engine->currentPath());
        break;
    case PlayerEvent::Ended:
    case PlayerEvent::Stopped:
        m_playing = m_paused = false;
        m_title.clear();
        m_timeText.clear();
        m_positionMs = m_lengthMs = 0;
        emit changed();
        playNext();
        return;
    }
    emit changed();
}

} // namespace rh
