#pragma once
// The progress of a long operation of the main window: text and bar in the status bar,
// "%d/%d" in the record pane, and the cancel test (ESC).
#include "core/base/Ports.h"
#include "gui/frame/OperationGate.h"

#include <optional>

namespace rh {

class MainStatusBar;

class StatusBarProgress final : public ProgressPort {
public:
    explicit StatusBarProgress(MainStatusBar& bar) : m_bar(bar) {}

    void start(int count, int textId) override;
    void position(int done) override;
    void end() override;
    bool cancelRequested() override;
    void clearCancel() override;

private:
    MainStatusBar& m_bar;
    int m_total = 0;
    std::optional<OperationGate::Scope> m_running; // from start() to end()
};

} // namespace rh
