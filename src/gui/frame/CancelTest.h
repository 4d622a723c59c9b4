#pragma once
// The cancel test of long operations on the user-interface thread. It lets the windows paint
// and take system commands, reads ESC as the user's request to stop, and throws away every
// other key, every click and wheel turn, and every request to close a window, so that no
// second command can start while the operation runs.
#include <QObject>

namespace rh {

class CancelTest : public QObject {
    Q_OBJECT
public:
    // The application's cancel request; cleared when a long operation starts.
    static bool requested();
    static void clear();
    static void request();

    // Processes what is waiting and returns the request.
    static bool run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace rh
