#pragma once
// The common face of the two player engines: libVLC bound at run time (CMyVlcPlayer) and
// the system engine on Qt Multimedia (CSystemPlayer). Both play asynchronously and report
// to their owner with notifications handed over on the owner's (GUI) thread.
#include <QObject>

#include <cstdint>
#include <string>

namespace rh {

enum class EngineKind { System = 0, Vlc = 1 };

// The name shown in the status bar's player pane and wherever an engine is named.
std::string engineDisplayName(EngineKind kind);

// What an engine reports. The numbers are the system engine's notification codes; the VLC
// engine maps its events onto them.
enum class PlayerEvent {
    Ended = 1,    // played to its end; the engine has stopped
    Position = 2, // position tick (and whenever the length became known)
    Playing = 3,  // after start or resume
    Paused = 4,
    Opened = 5,   // a new file was opened and started (just before Playing)
    Stopped = 6,  // stopped on request, or after an error
    Error = 7,    // the file cannot be played; Stopped follows
};

// A copy of the engine's status handed with every notification.
struct PlayerNotification {
    PlayerEvent event = PlayerEvent::Position;
    int64_t positionMs = 0;
    int64_t lengthMs = 0; // 0 while unknown
    uint64_t file = 0;    // number of the opened file the event belongs to
    std::string message;  // with Error: what went wrong
};

class CPlayerEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual EngineKind kind() const = 0;
    // Opens the file (native path bytes, unchanged) and starts it. A file that was playing
    // stops without a notification.
    virtual void play(const std::string& path) = 0;
    // Playing or paused: stops, rewinds and notifies Stopped.
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void seek(int64_t positionMs) = 0;
    // The volume slider's value, 0 to 100; each engine maps it to its own scale.
    virtual void setVolume(int volume) = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isPaused() const = 0;
    virtual int64_t lengthMs() const = 0;
    virtual int64_t positionMs() const = 0;

    // The number of the file opened last (0 before the first).
    uint64_t currentFile() const { return m_file; }
    const std::string& currentPath() const { return m_path; }

signals:
    void notified(const rh::PlayerNotification& notification);

protected:
    // A new file: its number; notifications of older files are dropped from now on.
    uint64_t beginFile(const std::string& path);
    // Hands a notification of the current file to the owner from the event loop.
    void post(PlayerEvent event, std::string message = {});
    // Emits at once, unless the notification belongs to an older file.
    void deliver(const PlayerNotification& notification);
    // The error of a file that cannot be played: Error, then Stopped.
    void postFailure(const std::string& message);

private:
    uint64_t m_file = 0;
    std::string m_path;
};

} // namespace rh
