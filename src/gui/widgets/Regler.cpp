/*
 * Keeps a slider, a line edit and a stored position in step. Programmatic changes block the
 * slider's signals and rewrite the edit, while user moves of the slider and accepted edit text
 * emit changed. The edit only takes characters that rh::reglerAcceptsChar allows, and its text is
 * read back when it loses focus.
 */
#include "gui/widgets/Regler.h"

#include "gui/frame/MessageBoxes.h"

#include <QEvent>

#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

CRegler::CRegler(QSlider* slider, QLineEdit* edit, QObject* parent)
    : QObject(parent), m_slider(slider), m_edit(edit)
{
    if (m_slider) {
        connect(m_slider, &QSlider::valueChanged, this, [this](int v) {
            // Equal values are ignored, so a position that is already set does not emit changed
            // again.
            if (v == m_position)
                return;
            m_position = v;
            writeEdit();
            emit changed(this);
        });
    }
    if (m_edit)
        m_edit->installEventFilter(this);
}

void CRegler::setScale(int divisor, int decimals)
{
    // A divisor of 0 becomes 1, avoiding division by zero, and negative decimals become 0.
    m_scale = {divisor == 0 ? 1 : divisor, std::max(0, decimals)};
    writeEdit();
}

void CRegler::setRange(int minimum, int maximum, int position, int tickInterval, int pageStep)
{
    m_minimum = minimum;
    m_maximum = maximum;
    if (m_slider) {
        const QSignalBlocker block(m_slider);
        m_slider->setRange(minimum, maximum);
        if (tickInterval > 0) {
            m_slider->setTickInterval(tickInterval);
            m_slider->setTickPosition(QSlider::TicksBelow);
        }
        if (pageStep > 0)
            m_slider->setPageStep(pageStep);
    }
    // setPosition clamps the position to the new range and emits nothing.
    setPosition(position);
}

void CRegler::setPosition(int position)
{
    // std::clamp requires the minimum not to exceed the maximum; with a range of 0 to 100, a
    // position of 150 is stored as 100.
    m_position = std::clamp(position, m_minimum, m_maximum);
    if (m_slider) {
        const QSignalBlocker block(m_slider);
        m_slider->setValue(m_position);
    }
    writeEdit();
}

int CRegler::position() const
{
    return m_position;
}

void CRegler::writeEdit()
{
    if (m_edit)
        m_edit->setText(QString::fromStdString(rh::reglerText(m_position, m_scale)));
}

bool CRegler::takeEditText()
{
    if (!m_edit)
        return true;
    const auto pos = rh::reglerPosition(m_edit->text().toStdString(), m_scale);
    if (pos && *pos >= m_minimum && *pos <= m_maximum) {
        if (*pos != m_position) {
            setPosition(*pos);
            emit changed(this);
        } else {
            // For an unchanged value the edit is still rewritten from the position, so it shows
            // the formatted text.
            writeEdit();
        }
        return true;
    }
    // The message appears only for a visible edit. The deferred single shot restores focus after
    // the focus change in progress has finished, and the guarded pointer skips it if the edit is
    // gone.
    if (m_edit->isVisible()) {
        rh::MessageBoxes::show(m_edit->window(), rh::MessageKind::Error,
                               rh::reglerRangeMessage(m_minimum, m_maximum, m_scale));
        QPointer<QLineEdit> edit = m_edit;
        QTimer::singleShot(0, edit, [edit] {
            if (edit) {
                edit->setFocus();
                edit->selectAll();
            }
        });
    }
    return false;
}

bool CRegler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Only characters of a number get in; editing and moving keys have no text.
            if (text.size() == 1 && text[0].isPrint() && !rh::reglerAcceptsChar(text[0].toLatin1(), m_scale))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // After the text is read, the focus-out event still goes on to the base filter.
            takeEditText();
        }
    }
    return QObject::eventFilter(watched, event);
}
