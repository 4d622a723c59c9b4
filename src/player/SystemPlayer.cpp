/*
 * Plays one file at a time on a fresh QMediaPlayer and turns its state into posted events. play
 * resets the state, checks that the file is readable, builds the player and reports Opened and
 * Playing at once. From then on, the media player's signals report the length, the end and errors,
 * and a one-second timer posts the position while playing. m_playing and m_paused guard every
 * transition, so repeated or late calls post nothing.
 */
#include "player/SystemPlayer.h"

#include "player/PlayerRules.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace rh {
namespace {

bool isUtf8(const QByteArray& bytes)
{
    // Invalid UTF-8 comes back from the round trip with replacement characters, so the bytes
    // differ.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

CSystemPlayer::CSystemPlayer(QObject* parent) : CPlayerEngine(parent)
{
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        // Position ticks are posted only while playing, not while paused.
        if (m_playing)
            post(PlayerEvent::Position);
    });
}

CSystemPlayer::~CSystemPlayer()
{
    if (m_player) {
        // Disconnecting first keeps any signal that the stop raises from reaching the handlers of
        // this object during destruction.
        disconnect(m_player, nullptr, this, nullptr);
        m_player->stop();
    }
    closeFile();
}

QUrl CSystemPlayer::sourceUrl(const std::string& path)
{
    const QByteArray bytes = QByteArray::fromStdString(path);
    if (isUtf8(bytes))
        return QUrl::fromLocalFile(QString::fromUtf8(bytes));
    // GStreamer takes no file name that is not UTF-8: it reads the file opened here, through
    // the name this process has for it.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(m_fd));
}

void CSystemPlayer::closeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void CSystemPlayer::newPlayer()
{
    // A media player per file: a player that had another source can still report that
    // source's end after the new one was set.
    dropPlayer();
    m_player = new QMediaPlayer(this);
    // The output is a child of the player, so it goes when the player is deleted; dropPlayer
    // clears both pointers.
    m_output = new QAudioOutput(m_player);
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

void CSystemPlayer::dropPlayer()
{
    if (!m_player)
        return;
    disconnect(m_player, nullptr, this, nullptr);
    m_player->stop();
    // deleteLater leaves the deletion to the event loop.
    m_player->deleteLater();
    m_player = nullptr;
    m_output = nullptr;
}

void CSystemPlayer::play(const std::string& path)
{
    // The previous player and descriptor go before the new file is set up, so nothing from the old
    // source can report against the new one.
    dropPlayer();
    m_playing = m_paused = false;
    m_length = 0;
    closeFile();
    beginFile(path);
    // An unreadable file fails before any media player exists: m_player stays null, so stop,
    // resume and seek do nothing until the next play.
    if (::access(path.c_str(), R_OK) != 0) {
        postFailure(path);
        return;
    }
    newPlayer();
    m_player->setSource(sourceUrl(path));
    m_player->play();
    m_playing = true;
    post(PlayerEvent::Opened);
    post(PlayerEvent::Playing);
    m_tick.start();
}

void CSystemPlayer::ended()
{
    // The guard keeps a second end, or an end after stop, silent.
    if (!m_playing)
        return;
    m_playing = false;
    m_player->stop(); // rewinds
    post(PlayerEvent::Ended);
}

void CSystemPlayer::failed(const QString& message)
{
    // Errors after a stop or an end are ignored; an empty message falls back to the file's path.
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
    // After an end, resume plays again from the start, since ended stopped and rewound the player.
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
    // Kept so the next file's output starts at this volume.
    m_volume = volume;
    if (m_output)
        m_output->setVolume(static_cast<float>(volumeGain(volume)));
}

int64_t CSystemPlayer::positionMs() const
{
    return m_player ? m_player->position() : 0;
}

} // namespace rh
