#pragma once
// CSystemPlayer: the engine on Qt Multimedia (GStreamer underneath). It reports "opened" and
// "playing" from its own calls, the position from a 1000 ms timer, and the end, errors and
// the length (which arrives a little after the start) from the media player's signals.
// Each file gets a media player of its own.
#include "player/PlayerEngine.h"

#include <QTimer>

class QAudioOutput;
class QMediaPlayer;
class QUrl;

namespace rh {

class CSystemPlayer final : public CPlayerEngine {
    Q_OBJECT
public:
    explicit CSystemPlayer(QObject* parent = nullptr);
    ~CSystemPlayer() override;

    EngineKind kind() const override { return EngineKind::System; }
    void play(const std::string& path) override;
    void stop() override;
    void pause() override;
    void resume() override;
    void seek(int64_t positionMs) override;
    void setVolume(int volume) override;
    bool isPlaying() const override { return m_playing; }
    bool isPaused() const override { return m_paused; }
    int64_t lengthMs() const override { return m_length; }
    int64_t positionMs() const override;

private:
    void newPlayer();
    void dropPlayer();
    QUrl sourceUrl(const std::string& path);
    void closeFile();
    void ended();
    void failed(const QString& message);

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
    QTimer m_tick;
    int m_volume = 100;
    bool m_playing = false;
    bool m_paused = false;
    int64_t m_length = 0;
    int m_fd = -1; // a file whose name is not UTF-8, held open for GStreamer
};

} // namespace rh
