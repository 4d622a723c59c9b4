#pragma once
// The one engine choice of the program and the one volume of all players. Every owner of
// engines (the main window, the player bar, the play window) follows it: a changed choice
// stops the engines of the old kind, a changed volume reaches every engine.
#include "player/PlayerEngine.h"

#include <functional>
#include <memory>

namespace rh {

class PlayerHub : public QObject {
    Q_OBJECT
public:
    using EngineFactory = std::function<std::unique_ptr<CPlayerEngine>(EngineKind)>;

    // Binds libVLC (when there is one) and reads the setting Param_Play.
    explicit PlayerHub(QObject* parent = nullptr);
    // Tests: whether libVLC counts as bound, and what makes the engines.
    PlayerHub(bool vlcBound, EngineFactory factory, QObject* parent = nullptr);

    bool vlcBound() const { return m_vlcBound; }
    // The engine in use (the status pane names it).
    EngineKind engine() const { return m_engine; }
    // After the setting Param_Play changed: decides again.
    void applySetting(int paramPlay);

    // The volume slider's value, 0 to 100.
    int volume() const { return m_volume; }
    void setVolume(int volume);

    std::unique_ptr<CPlayerEngine> makeEngine(EngineKind kind) const;

signals:
    void choiceChanged(rh::EngineKind oldKind, rh::EngineKind newKind);
    void volumeChanged(int volume);

private:
    bool m_vlcBound;
    EngineFactory m_factory;
    EngineKind m_engine = EngineKind::System;
    int m_volume = 100;
};

} // namespace rh
