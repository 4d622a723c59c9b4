#pragma once
// The play window's work: it plays the rows of a scope (all displayed or all marked rows)
// one after the other, each whole or only its first N seconds, and says which of its
// buttons can be used after every notification of the engine.
#include "player/PlayerEngines.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rh {

// The buttons "Start", "Weiter", "Stopp", "Pause" and "Fortsetzen".
struct PlayButtons {
    bool start = true;
    bool weiter = false;
    bool stopp = false;
    bool pause = false;
    bool fortsetzen = false;
    bool operator==(const PlayButtons&) const = default;
};

// Which buttons can be used after a notification (Position and Error change nothing).
PlayButtons playButtonsAfter(PlayerEvent event, const PlayButtons& before);

// The rows of the list as the queue walks them.
struct PlayRows {
    std::function<int()> count;
    std::function<bool(int row)> selected;
    // The file of the row's record (through the directory substitution); none without a record.
    std::function<std::optional<std::string>(int row)> path;
};

class PlayQueue : public QObject {
    Q_OBJECT
public:
    PlayQueue(PlayerHub& hub, PlayRows rows, QObject* parent = nullptr);
    ~PlayQueue() override;

    PlayerEngines& engines() { return m_engines; }

    // The choices of the window, taken at "Start" and "Weiter".
    void setMarkedRowsOnly(bool markedOnly) { m_markedOnly = markedOnly; }
    // Duration mode "nur die ersten" N seconds; nullopt = "vollständig".
    void setLimitSeconds(std::optional<int> seconds) { m_limitSeconds = seconds; }

    void start();  // from the first row of the scope
    void next();   // the next row; after "Stopp" from the first again
    void stop();   // ends the run
    void pause();
    void resume();
    // The slider was moved: while paused the place is taken when playing goes on.
    void seek(int64_t positionMs);

    const PlayButtons& buttons() const { return m_buttons; }
    bool isPlaying() const { return m_playing; }
    bool isPaused() const { return m_paused; }
    int cursor() const { return m_cursor; }
    // The file name (with extension) of the file playing; empty when none.
    const std::string& title() const { return m_title; }
    // "%s von %s" while a file plays, else empty.
    const std::string& timeText() const { return m_timeText; }
    int64_t positionMs() const { return m_positionMs; }
    int64_t lengthMs() const { return m_lengthMs; }

signals:
    // The state above changed.
    void changed();
    // No row is left; the files of this run that could not be played.
    void runEnded(const std::vector<std::string>& failures);

private:
    void notified(const PlayerNotification& n);
    void playNext();
    std::optional<std::string> nextPath();
    void showPosition(int64_t positionMs, int64_t lengthMs);

    PlayRows m_rows;
    PlayerEngines m_engines;
    bool m_markedOnly = false;
    std::optional<int> m_limitSeconds;
    PlayButtons m_buttons;
    int m_cursor = 0;
    bool m_running = false; // a run is under way: its end is reported once
    bool m_playing = false;
    bool m_paused = false;
    std::optional<int64_t> m_pendingSeek;
    std::string m_title;
    std::string m_timeText;
    int64_t m_positionMs = 0;
    int64_t m_lengthMs = 0;
    std::vector<std::string> m_failures;
};

} // namespace rh
