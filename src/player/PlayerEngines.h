#pragma once
// The pair of engines one owner (main window, player bar, play window) plays through: the
// engine of the hub's choice, made on first use, or VLC for a MIDI file. Only the engine
// that plays the owner's current file reports to the owner.
#include "player/PlayerHub.h"

#include <array>
#include <memory>

namespace rh {

class PlayerEngines : public QObject {
    Q_OBJECT
public:
    explicit PlayerEngines(PlayerHub& hub, QObject* parent = nullptr);
    ~PlayerEngines() override;

    PlayerHub& hub() const { return m_hub; }
    // Opens and plays the file; the engine that played before stops silently.
    void play(const std::string& path);
    void stop();
    void pause();
    void resume();
    void seek(int64_t positionMs);

    // The engine of the current file; null before the first.
    CPlayerEngine* current() const { return m_current; }
    bool isPlaying() const { return m_current && m_current->isPlaying(); }
    // Playing or paused: there is something to stop.
    bool isActive() const { return m_current && (m_current->isPlaying() || m_current->isPaused()); }
    // An engine that was made (tests; null when not yet made).
    CPlayerEngine* engine(EngineKind kind) const { return m_engines[static_cast<size_t>(kind)].get(); }

signals:
    void notified(const rh::PlayerNotification& notification);
    // The choice changed while this owner played: its engine of the old kind is about to stop.
    void stoppingForChoice();

private:
    CPlayerEngine* engineFor(EngineKind kind);
    void choiceChanged(EngineKind oldKind);

    PlayerHub& m_hub;
    std::array<std::unique_ptr<CPlayerEngine>, 2> m_engines;
    CPlayerEngine* m_current = nullptr;
};

} // namespace rh
