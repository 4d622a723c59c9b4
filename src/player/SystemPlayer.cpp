#include "player/SystemPlayer.h"

#include "player/PlayerRules.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <unistd.h>

namespace rh {
namespace {

// The path's bytes percent-encoded into a file URL: names that are not UTF-8 stay intact.
QUrl fileUrl(const std::string& path)
{
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}

} // namespace

CSystemPlayer::CSystemPlayer(QObject* parent) : CPlayerEngine(parent)
{
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        if (m_playing)
            post(PlayerEvent::Position);
    });
}

CSystemPlayer::~CSystemPlayer()
{
    if (m_player) {
        disconnect(m_player, nullptr, this, nullptr);
        m_player->stop();
    }
}

void CSystemPlayer::makePlayer()
{
    if (m_player)
        return;
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_output->setVolume(static_cast<float>(volumeGain(m_volume)));
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
        m_length = duration;
        if (m_playing || m_paused)
            post(PlayerEvent::Position);
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            ended();
        else if (status == QMediaPlayer::InvalidMedia)
            failed(m_player->errorString());
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& message) { failed(message); });
}

void CSystemPlayer::play(const std::string& path)
{
    if (m_player && (m_playing || m_paused))
        m_player->stop();
    m_playing = m_paused = false;
    m_length = 0;
    beginFile(path);
    if (::access(path.c_str(), R_OK) != 0) {
        postFailure(path);
        return;
    }
    makePlayer();
    m_player->setSource(fileUrl(path));
    m_player->play();
    m_playing = true;
    post(PlayerEvent::Opened);
    post(PlayerEvent::Playing);
    m_tick.start();
}

void CSystemPlayer::ended()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_player->stop(); // rewinds
    post(PlayerEvent::Ended);
}

void CSystemPlayer::failed(const QString& message)
{
    if (!m_playing && !m_paused)
        return;
    m_playing = m_paused = false;
    m_player->stop();
    postFailure(message.isEmpty() ? currentPath() : message.toStdString());
}

void CSystemPlayer::stop()
{
    // Paused counts as playing here: "Stopp" after "Pause" stops.
    if (!m_player || (!m_playing && !m_paused))
        return;
    m_playing = m_paused = false;
    m_player->stop();
    post(PlayerEvent::Stopped);
}

void CSystemPlayer::pause()
{
    if (!m_playing)
        return;
    m_player->pause();
    m_playing = false;
    m_paused = true;
    post(PlayerEvent::Paused);
}

void CSystemPlayer::resume()
{
    if (!m_player || m_playing || m_player->source().isEmpty())
        return;
    m_player->play();
    m_playing = true;
    m_paused = false;
    post(PlayerEvent::Playing);
}

void CSystemPlayer::seek(int64_t positionMs)
{
    if (m_player)
        m_player->setPosition(positionMs);
}

void CSystemPlayer::setVolume(int volume)
{
    m_volume = volume;
    if (m_output)
        m_output->setVolume(static_cast<float>(volumeGain(volume)));
}

int64_t CSystemPlayer::positionMs() const
{
    return m_player ? m_player->position() : 0;
}

} // namespace rh
