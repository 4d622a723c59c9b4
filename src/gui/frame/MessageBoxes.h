#pragma once
// The message function with kinds: 1 error, 2 warning, 3 a text for the status bar (no box),
// 4 information, 5 yes/no, 6 yes/no/cancel; the caption is "Klangkartei" (string 313) and
// the box belongs to the active window. Returns the button pressed.
#include "core/base/Ports.h"

#include <functional>
#include <string>

class QWidget;

namespace rh {

class MessageBoxes final : public MessagePort {
public:
    // `statusText` receives the texts of kind 3.
    explicit MessageBoxes(std::function<void(const std::string&)> statusText = {});

    Button message(MessageKind kind, const std::string& text) override;

    // One box without a status bar; kind 3 and unknown kinds show nothing and return None.
    static Button show(QWidget* owner, MessageKind kind, const std::string& text);

private:
    std::function<void(const std::string&)> m_statusText;
};

} // namespace rh
