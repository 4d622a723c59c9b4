#pragma once
// Ctrl-C for the commands that change files: it acts as ESC does in the program. While an
// InterruptProgress lives, SIGINT (and SIGTERM, and SIGHUP when the terminal closes) only sets a
// flag; the operation asks cancelRequested() between files, finishes the current one, and the
// command then exits with 130.
#include "core/base/Ports.h"

namespace rhcli {

inline constexpr int kExitInterrupted = 130;

class InterruptProgress final : public rh::ProgressPort {
public:
    InterruptProgress();
    ~InterruptProgress() override;
    InterruptProgress(const InterruptProgress&) = delete;
    InterruptProgress& operator=(const InterruptProgress&) = delete;

    void start(int, int) override {}
    void position(int) override {}
    void end() override {}
    bool cancelRequested() override;
    void clearCancel() override;
};

} // namespace rhcli
