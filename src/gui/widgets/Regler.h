#pragma once
// CRegler: a slider and a numeric edit kept in step (either may be absent). The edit shows
// the position divided by a divisor with a number of decimals and a decimal comma; a typed
// number inside the slider's range moves the slider, one outside it is refused with a message
// and the focus goes back into the edit. Every change the user makes emits changed()
// (the registered message "WM_REGLER_MSG" of the dialogs).
#include "core/app/ReglerValue.h"

#include <QObject>
#include <QPointer>

class QLineEdit;
class QSlider;

class CRegler : public QObject {
    Q_OBJECT
public:
    explicit CRegler(QSlider* slider, QLineEdit* edit, QObject* parent = nullptr);

    void setScale(int divisor, int decimals);
    void setRange(int minimum, int maximum, int position, int tickInterval = 0, int pageStep = 0);
    void setPosition(int position);
    int position() const;

    // Reads the edit as the focus leaves it; false (and the message) when it is out of range.
    bool takeEditText();

signals:
    void changed(CRegler* regler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeEdit();

    QPointer<QSlider> m_slider;
    QPointer<QLineEdit> m_edit;
    rh::ReglerScale m_scale;
    int m_position = 0;
    int m_minimum = 0;
    int m_maximum = 100;
};
