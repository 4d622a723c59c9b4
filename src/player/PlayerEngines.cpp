/*
 * Keeps at most one engine per kind for one owner, made on first use through the hub, and sends
 * the owner's commands to the engine of the current file. Volume changes reach every engine made
 * so far. A choice change stops the engine of the old kind when it is playing or paused. An
 * engine's notifications reach the owner only while it is m_current, which is why play switches
 * m_current before stopping the engine that played before.
 */
#include "player/PlayerEngines.h"

#include "player/PlayerRules.h"

namespace rh {

PlayerEngines::PlayerEngines(PlayerHub& hub, QObject* parent) : QObject(parent), m_hub(hub)
{
    connect(&hub, &PlayerHub::volumeChanged, this, [this](int volume) {
        for (const auto& engine : m_engines)
            if (engine)
                engine->setVolume(volume);
    });
    connect(&hub, &PlayerHub::choiceChanged, this, [this](EngineKind oldKind, EngineKind) { choiceChanged(oldKind); });
}

PlayerEngines::~PlayerEngines() = default;

CPlayerEngine* PlayerEngines::engineFor(EngineKind kind)
{
    // The kind's value indexes the two slots; an engine, once made, stays until this object goes.
    auto& slot = m_engines[static_cast<size_t>(kind)];
    if (!slot) {
        slot = m_hub.makeEngine(kind);
        CPlayerEngine* engine = slot.get();
        connect(engine, &CPlayerEngine::notified, this, [this, engine](const PlayerNotification& n) {
            if (engine == m_current)
                emit notified(n);
        });
    }
    return slot.get();
}

void PlayerEngines::play(const std::string& path)
{
    CPlayerEngine* engine = engineFor(engineForFile(m_hub.engine(), path, m_hub.vlcBound()));
    if (m_current && m_current != engine) {
        // Its "stopped" no longer reaches the owner: the current engine changes first.
        CPlayerEngine* old = m_current;
        m_current = engine;
        old->stop();
    }
    m_current = engine;
    engine->play(path);
}

void PlayerEngines::stop()
{
    if (m_current)
        m_current->stop();
}

void PlayerEngines::pause()
{
    if (m_current)
        m_current->pause();
}

void PlayerEngines::resume()
{
    if (m_current)
        m_current->resume();
}

void PlayerEngines::seek(int64_t positionMs)
{
    if (m_current)
        m_current->seek(positionMs);
}

void PlayerEngines::choiceChanged(EngineKind oldKind)
{
    CPlayerEngine* old = engine(oldKind);
    if (!old || (!old->isPlaying() && !old->isPaused()))
        return;
    // Only an owner whose current engine is about to stop gets the signal; an engine that no
    // longer plays this owner's file stops without it.
    if (old == m_current)
        emit stoppingForChoice();
    old->stop();
}

} // namespace rh
