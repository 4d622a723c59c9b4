#pragma once
// CMyVlcPlayer: the engine on libVLC. libVLC reports on its own threads; the callback only
// copies the event and hands it to this object's thread with a queued call, where the
// status is updated and the owner notified (libVLC must not be called from its callback).
#include "player/PlayerEngine.h"

#include <memory>

struct libvlc_event_t;
struct libvlc_event_manager_t;
struct libvlc_media_player_t;
struct libvlc_media_t;

namespace rh {

class VlcLibrary;

class CMyVlcPlayer final : public CPlayerEngine {
    Q_OBJECT
public:
    explicit CMyVlcPlayer(VlcLibrary& library, QObject* parent = nullptr);
    ~CMyVlcPlayer() override;

    EngineKind kind() const override { return EngineKind::Vlc; }
    void play(const std::string& path) override;
    void stop() override;
    void pause() override;
    void resume() override;
    void seek(int64_t positionMs) override;
    void setVolume(int volume) override;
    bool isPlaying() const override { return m_state == kPlaying; }
    bool isPaused() const override { return m_state == kPaused; }
    int64_t lengthMs() const override { return m_length; }
    int64_t positionMs() const override;

    bool isBound() const;
    // The library's state of the status record: 1 playing, 2 paused, 3 stopped, 4 ended, 5 error.
    int state() const { return m_state; }

private:
    static constexpr int kPlaying = 1, kPaused = 2, kStopped = 3, kEnded = 4, kError = 5;
    struct Hook;
    static void onEvent(const libvlc_event_t* event, void* data);
    void handleEvent(int type, float position, uint64_t file);
    void attach();
    // Unhooks first (libVLC sends "stopped" synchronously), then stops and releases.
    void releasePlayer();

    VlcLibrary& m_library;
    libvlc_media_player_t* m_player = nullptr;
    libvlc_media_t* m_media = nullptr;
    libvlc_event_manager_t* m_events = nullptr;
    std::unique_ptr<Hook> m_hook;
    int m_volume = 100; // 0 to 200
    bool m_mute = false;
    bool m_pendingVolume = false;
    int m_state = 0;
    int64_t m_length = 0;
    float m_position = 0.f;
};

} // namespace rh
