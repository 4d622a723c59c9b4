#include "player/MyVlcPlayer.h"

#include "player/PlayerRules.h"
#include "player/VlcLibrary.h"

namespace rh {
namespace {

constexpr libvlc_event_type_t kEvents[] = {
    libvlc_MediaPlayerPlaying, libvlc_MediaPlayerPaused, libvlc_MediaPlayerStopped,
    libvlc_MediaPlayerEndReached, libvlc_MediaPlayerEncounteredError, libvlc_MediaPlayerPositionChanged,
};

} // namespace

// What the callback knows: the engine and the file the media player was made for.
struct CMyVlcPlayer::Hook {
    CMyVlcPlayer* engine;
    uint64_t file;
};

CMyVlcPlayer::CMyVlcPlayer(VlcLibrary& library, QObject* parent) : CPlayerEngine(parent), m_library(library)
{
}

CMyVlcPlayer::~CMyVlcPlayer()
{
    releasePlayer();
}

bool CMyVlcPlayer::isBound() const
{
    return m_library.isBound();
}

void CMyVlcPlayer::onEvent(const libvlc_event_t* event, void* data)
{
    // On a libVLC thread (or inside a libVLC call): copy, hand over, return.
    const Hook hook = *static_cast<const Hook*>(data);
    const int type = event->type;
    const float position = type == libvlc_MediaPlayerPositionChanged
        ? event->u.media_player_position_changed.new_position : 0.f;
    CMyVlcPlayer* engine = hook.engine;
    QMetaObject::invokeMethod(
        engine, [engine, type, position, file = hook.file] { engine->handleEvent(type, position, file); },
        Qt::QueuedConnection);
}

void CMyVlcPlayer::play(const std::string& path)
{
    releasePlayer();
    beginFile(path);
    m_pendingVolume = true;
    m_state = 0;
    m_length = 0;
    m_position = 0.f;
    const VlcApi& vlc = m_library.api();
    libvlc_instance_t* instance = m_library.instance();
    if (!instance) {
        m_state = kError;
        postFailure("libVLC");
        return;
    }
    // The path's bytes as they are: libVLC makes its own URI of them.
    m_media = vlc.libvlc_media_new_path(instance, path.c_str());
    m_player = m_media ? vlc.libvlc_media_player_new_from_media(m_media) : nullptr;
    if (!m_player) {
        releasePlayer();
        m_state = kError;
        postFailure(path);
        return;
    }
    attach();
    vlc.libvlc_media_player_play(m_player);
}

void CMyVlcPlayer::attach()
{
    const VlcApi& vlc = m_library.api();
    m_events = vlc.libvlc_media_player_event_manager(m_player);
    m_hook = std::make_unique<Hook>(Hook {this, currentFile()});
    for (libvlc_event_type_t type : kEvents)
        vlc.libvlc_event_attach(m_events, type, &CMyVlcPlayer::onEvent, m_hook.get());
}

void CMyVlcPlayer::releasePlayer()
{
    const VlcApi& vlc = m_library.api();
    if (m_events) {
        // Detaching waits for a callback that is running: afterwards the hook is free.
        for (libvlc_event_type_t type : kEvents)
            vlc.libvlc_event_detach(m_events, type, &CMyVlcPlayer::onEvent, m_hook.get());
        m_events = nullptr;
    }
    m_hook.reset();
    if (m_player) {
        vlc.libvlc_media_player_stop(m_player);
        vlc.libvlc_media_player_release(m_player);
        m_player = nullptr;
    }
    if (m_media) {
        vlc.libvlc_media_release(m_media);
        m_media = nullptr;
    }
}

void CMyVlcPlayer::handleEvent(int type, float position, uint64_t file)
{
    if (file != currentFile())
        return; // an older file's event that was under way
    const VlcApi& vlc = m_library.api();
    switch (type) {
    case libvlc_MediaPlayerPlaying:
        m_state = kPlaying;
        post(PlayerEvent::Playing);
        break;
    case libvlc_MediaPlayerPaused:
        m_state = kPaused;
        post(PlayerEvent::Paused);
        break;
    case libvlc_MediaPlayerStopped:
        // libVLC also says "stopped" when the input ends after the end or an error: the
        // owner has had its one notification of the end already.
        if (m_state != kEnded && m_state != kError)
            post(PlayerEvent::Stopped);
        m_state = kStopped;
        break;
    case libvlc_MediaPlayerEndReached:
        if (m_length <= 0 && m_player && vlc.libvlc_media_player_get_length(m_player) <= 0) {
            // A file libVLC cannot decode ends at once without an error of its own.
            m_state = kError;
            postFailure(currentPath());
            break;
        }
        m_state = kEnded;
        post(PlayerEvent::Ended);
        break;
    case libvlc_MediaPlayerEncounteredError:
        m_state = kError;
        postFailure(currentPath());
        break;
    case libvlc_MediaPlayerPositionChanged:
        if (!m_player)
            break;
        if (m_pendingVolume) {
            // Before the audio output exists libVLC forgets the volume.
            m_pendingVolume = false;
            vlc.libvlc_audio_set_volume(m_player, m_volume);
            vlc.libvlc_audio_set_mute(m_player, m_mute ? 1 : 0);
        }
        m_length = vlc.libvlc_media_player_get_length(m_player);
        m_position = position;
        m_state = kPlaying;
        post(PlayerEvent::Position);
        break;
    default:
        break;
    }
}

void CMyVlcPlayer::stop()
{
    if (m_player && (m_state == kPlaying || m_state == kPaused || m_state == 0))
        m_library.api().libvlc_media_player_stop(m_player);
}

void CMyVlcPlayer::pause()
{
    if (m_player && m_state == kPlaying)
        m_library.api().libvlc_media_player_set_pause(m_player, 1);
}

void CMyVlcPlayer::resume()
{
    if (m_player && m_state != kPlaying)
        m_library.api().libvlc_media_player_play(m_player);
}

void CMyVlcPlayer::seek(int64_t positionMs)
{
    if (m_player)
        m_library.api().libvlc_media_player_set_time(m_player, positionMs);
}

void CMyVlcPlayer::setVolume(int volume)
{
    m_volume = vlcVolume(volume);
    if (m_player)
        m_library.api().libvlc_audio_set_volume(m_player, m_volume);
}

int64_t CMyVlcPlayer::positionMs() const
{
    return static_cast<int64_t>(static_cast<double>(m_length) * m_position);
}

} // namespace rh
