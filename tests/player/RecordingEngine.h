/*
 * Stands in for a player engine: each command is appended to calls as text and answered with the
 * notifications the system engine would send, while tests drive position ticks, ends and failures
 * by hand. FakeHub builds a real PlayerHub whose factory makes these engines and keeps a raw
 * pointer to each in made. settle runs the event loop so that posted notifications reach their
 * receivers.
 */
#pragma once
// A player engine that plays nothing: it records what it is asked and reports as the system
// engine does; a test sends it position ticks and ends.
#include "player/PlayerHub.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace rhtest {

class RecordingEngine final : public rh::CPlayerEngine {
public:
    explicit RecordingEngine(rh::EngineKind kind) : m_kind(kind) {}

    rh::EngineKind kind() const override { return m_kind; }
    // Resets position and length, then posts Opened followed by Playing, in that order.
    void play(const std::string& path) override
    {
        calls.push_back("play " + path);
        beginFile(path);
        m_playing = true;
        m_paused = false;
        m_position = m_length = 0;
        post(rh::PlayerEvent::Opened);
        post(rh::PlayerEvent::Playing);
    }
    void stop() override
    {
        calls.push_back("stop");
        // A stop while neither playing nor paused is recorded but posts no Stopped.
        if (!m_playing && !m_paused)
            return;
        m_playing = m_paused = false;
        post(rh::PlayerEvent::Stopped);
    }
    void pause() override
    {
        calls.push_back("pause");
        // A pause takes effect only from the playing state.
        if (!m_playing)
            return;
        m_playing = false;
        m_paused = true;
        post(rh::PlayerEvent::Paused);
    }
    void resume() override
    {
        // Resume posts Playing from any state, even when nothing was paused.
        calls.push_back("resume");
        m_playing = true;
        m_paused = false;
        post(rh::PlayerEvent::Playing);
    }
    // A seek is only recorded; the position stays as it is until the next tick.
    void seek(int64_t ms) override { calls.push_back("seek " + std::to_string(ms)); }
    void setVolume(int v) override { volume = v; }
    bool isPlaying() const override { return m_playing; }
    bool isPaused() const override { return m_paused; }
    int64_t lengthMs() const override { return m_length; }
    int64_t positionMs() const override { return m_position; }

    // The file reached `ms` of `length`.
    void tick(int64_t ms, int64_t length)
    {
        m_position = ms;
        m_length = length;
        post(rh::PlayerEvent::Position);
    }
    void end()
    {
        // The end clears playing but leaves the paused flag untouched.
        m_playing = false;
        post(rh::PlayerEvent::Ended);
    }
    void fail()
    {
        m_playing = false;
        postFailure(currentPath());
    }
    // Returns each play call's path in call order, with the five-character "play " prefix
    // stripped.
    std::vector<std::string> plays() const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind("play ", 0) == 0)
                out.push_back(c.substr(5));
        return out;
    }

    std::vector<std::string> calls;
    // Stays −1 until setVolume is first called.
    int volume = -1;

private:
    rh::EngineKind m_kind;
    bool m_playing = false;
    bool m_paused = false;
    int64_t m_position = 0;
    int64_t m_length = 0;
};

// A hub whose engines are recording fakes; every engine made is kept in `made`.
struct FakeHub {
    explicit FakeHub(bool vlcBound = true)
        : hub(vlcBound, [this](rh::EngineKind kind) {
              auto engine = std::make_unique<RecordingEngine>(kind);
              made.push_back(engine.get());
              return engine;
          })
    {
    }
    // made is declared before hub, so it is built first and destroyed last, around the factory
    // that fills it.
    std::vector<RecordingEngine*> made;
    rh::PlayerHub hub;
};

// Lets the queued notifications arrive.
inline void settle()
{
    // Five rounds, so notifications posted while earlier ones are being handled also arrive.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace rhtest
