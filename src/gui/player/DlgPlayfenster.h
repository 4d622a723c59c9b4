#pragma once
// CDlgPlayfenster: the play window (dialog 168), a tool window that plays the rows of the
// list one after the other, each whole or only its first N seconds.
#include "gui/frame/ModelessMain.h"
#include "player/PlayQueue.h"

#include <functional>
#include <string>
#include <vector>

class CBildButton;
class CIntEdit;
class QLabel;
class QRadioButton;
class QSlider;
class RowScopeBox;

namespace rh {

struct PlayWindowContext {
    PlayRows rows;
    // The files of a run that could not be played (shown as an error list).
    std::function<void(const std::vector<std::string>& paths)> showFailures;
};

class CDlgPlayfenster : public CModelessMain {
    Q_OBJECT
public:
    CDlgPlayfenster(PlayerHub& hub, PlayWindowContext context, QWidget* parent = nullptr);

    // The scope's default and texts from the list's counts.
    void setCounts(int displayedRows, int selectedRows);

    PlayQueue& queue() { return m_queue; }
    CBildButton* button(int id) const;
    QSlider* slider() const { return m_slider; }
    QString timeText() const;
    RowScopeBox* scope() const { return m_scope; }
    QRadioButton* firstSecondsButton() const { return m_firstSeconds; }
    CIntEdit* secondsEdit() const { return m_seconds; }

private:
    void takeChoices();
    void updateLimit();
    void refresh();

    PlayWindowContext m_context;
    PlayQueue m_queue;
    RowScopeBox* m_scope;
    QRadioButton* m_whole;
    QRadioButton* m_firstSeconds;
    CIntEdit* m_seconds;
    QSlider* m_slider;
    QLabel* m_time;
    std::vector<std::pair<int, CBildButton*>> m_buttons;
};

} // namespace rh
