#pragma once
// Watches a real engine (or a pair of engines) play: every notification is kept, and the
// event loop runs until the one a test waits for arrives.
#include "player/PlayerEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <string>
#include <vector>

namespace rhtest {

class EngineRun {
public:
    template <class Source>
    explicit EngineRun(Source& source)
    {
        QObject::connect(&source, &Source::notified, &m_context,
                         [this](const rh::PlayerNotification& n) { events.push_back(n); });
    }

    // Runs the event loop until an event of that kind arrives after the ones seen so far
    // were taken; false when none came within the time (a guard, not a measurement).
    bool waitFor(rh::PlayerEvent event, int seconds = 20)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < seconds * 1000) {
            for (; m_taken < events.size(); ++m_taken)
                if (events[m_taken].event == event) {
                    ++m_taken;
                    return true;
                }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
        return false;
    }

    int count(rh::PlayerEvent event) const
    {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [event](const auto& n) { return n.event == event; }));
    }
    // The largest length and position reported.
    int64_t maxLength() const
    {
        int64_t m = 0;
        for (const auto& n : events)
            m = std::max(m, n.lengthMs);
        return m;
    }
    int64_t maxPosition() const
    {
        int64_t m = 0;
        for (const auto& n : events)
            m = std::max(m, n.positionMs);
        return m;
    }
    // The events seen, as their codes ("5 3 2 2 1"), for failure messages.
    std::string trace() const
    {
        std::string out;
        for (const auto& n : events)
            out += std::to_string(static_cast<int>(n.event)) + "@" + std::to_string(n.file) + " ";
        return out;
    }
    void clear()
    {
        events.clear();
        m_taken = 0;
    }

    std::vector<rh::PlayerNotification> events;

private:
    QObject m_context;
    size_t m_taken = 0;
};

} // namespace rhtest
