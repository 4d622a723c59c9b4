/*
 * Holds the program's one engine choice and one volume, and makes engines through a factory. The
 * default factory builds a VLC engine on the shared libVLC binding, or a system engine otherwise.
 * The choice comes from Param_Play through effectiveEngine, so it stays System while libVLC is
 * unbound.
 */
#include "player/PlayerHub.h"

#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "player/MyVlcPlayer.h"
#include "player/PlayerRules.h"
#include "player/SystemPlayer.h"
#include "player/VlcLibrary.h"

#include <algorithm>

namespace rh {

PlayerHub::PlayerHub(QObject* parent)
    : PlayerHub(VlcLibrary::shared().isBound(),
                [](EngineKind kind) -> std::unique_ptr<CPlayerEngine> {
                    if (kind == EngineKind::Vlc)
                        return std::make_unique<CMyVlcPlayer>(VlcLibrary::shared());
                    return std::make_unique<CSystemPlayer>();
                },
                parent)
{
}

PlayerHub::PlayerHub(bool vlcBound, EngineFactory factory, QObject* parent)
    : QObject(parent), m_vlcBound(vlcBound), m_factory(std::move(factory))
{
    m_engine = effectiveEngine(settings().get(key::kParamPlay), m_vlcBound);
    // The VLC engine's own volume of 100 (of 200) is the slider's middle.
    m_volume = m_engine == EngineKind::Vlc ? 50 : 100;
}

void PlayerHub::applySetting(int paramPlay)
{
    const EngineKind old = m_engine;
    m_engine = effectiveEngine(paramPlay, m_vlcBound);
    // Emitting only on a real change means reapplying an unchanged setting stops nothing.
    if (old != m_engine)
        emit choiceChanged(old, m_engine);
}

void PlayerHub::setVolume(int volume)
{
    // Out-of-range values are clamped (130 → 100, −5 → 0); the signal fires even when the value
    // did not change.
    m_volume = std::clamp(volume, 0, 100);
    emit volumeChanged(m_volume);
}

std::unique_ptr<CPlayerEngine> PlayerHub::makeEngine(EngineKind kind) const
{
    std::unique_ptr<CPlayerEngine> engine = m_factory(kind);
    // A new engine starts at the current volume, since it missed earlier volumeChanged signals.
    engine->setVolume(m_volume);
    return engine;
}

} // namespace rh
