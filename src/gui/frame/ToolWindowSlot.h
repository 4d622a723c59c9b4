#pragma once
// The main window keeps one of each tool window: made on first use, shown and brought to the
// front when asked for again, and made anew when it was closed or its parent changed.
#include <QPointer>
#include <QWidget>

namespace rh {

template <class Window>
class ToolWindowSlot {
public:
    // `make(parent)` creates the window when there is none.
    template <class Make>
    Window* show(QWidget* parent, Make make)
    {
        if (m_window && m_window->parentWidget() != parent)
            delete m_window.data();
        if (!m_window) {
            m_window = make(parent);
            m_window->setAttribute(Qt::WA_DeleteOnClose);
        }
        m_window->showNormal();
        m_window->raise();
        m_window->activateWindow();
        return m_window;
    }

    Window* window() const { return m_window; }
    bool isOpen() const { return m_window && m_window->isVisible(); }

private:
    QPointer<Window> m_window;
};

} // namespace rh
