#pragma once
// CPlayerDialogBar: the player bar, a second toolbar of the main window. A toggle plays the
// row the user clicks (automatic playback), a position slider, the time text
// "position / length" and the volume slider that is the volume of every player.
#include "player/PlayerEngines.h"

#include <QToolBar>

#include <functional>
#include <string>

class CBildButton;
class CListData;
class CRegler;
class QLabel;
class QSlider;

namespace rh {

// What the bar asks the main window.
struct PlayerBarContext {
    std::function<std::string(const CListData&)> path;  // the record's file, substituted
    std::function<CListData*()> currentRecord;           // the document's current record
    std::function<int()> rowCount;                       // rows of the list
    std::function<void(const std::string&)> showError;   // an error box
};

class CPlayerDialogBar : public QToolBar {
    Q_OBJECT
public:
    CPlayerDialogBar(PlayerHub& hub, PlayerBarContext context, QWidget* parent = nullptr);

    // The record form shows a record (nullptr: none): plays it while automatic playback is on.
    void showRecord(CListData* record);
    // The toggle 1400 is usable only while exactly one row is marked.
    void setSingleSelection(bool exactlyOne);
    bool autoPlay() const { return m_autoPlay; }
    // As a click on the toggle.
    void toggleAutoPlay();

    PlayerEngines& engines() { return m_engines; }
    QString timeText() const;
    QSlider* positionSlider() const { return m_position; }
    QSlider* volumeSlider() const { return m_volume; }
    CBildButton* autoPlayButton() const { return m_toggle; }

private:
    void play(CListData* record);
    void notified(const PlayerNotification& n);
    void showTime(int64_t positionMs, int64_t lengthMs);
    void updateTooltips();

    PlayerEngines m_engines;
    PlayerBarContext m_context;
    CBildButton* m_toggle;
    QSlider* m_position;
    QLabel* m_time;
    QSlider* m_volume;
    CRegler* m_positionRegler;
    CRegler* m_volumeRegler;
    bool m_autoPlay = false;
    const CListData* m_shown = nullptr; // the record played last: a repaint of it plays nothing
};

} // namespace rh
