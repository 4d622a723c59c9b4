#pragma once
// Ctrl-C for the commands that change files: it acts as ESC does in the program. While an
// InterruptProgress lives, SIGINT (and SIGTERM, and SIGHUP when the terminal closes) only sets a
// flag; the operation asks cancelRequested() between files, finishes the current one, and the
// command then exits with 130.
//
// On a terminal it also shows the progress line (ProgressLine.h) of what the operation
// reports; a command that counts on its own calls start/position/currentFile/end itself.
#include "cli/ProgressLine.h"
#include "core/base/Ports.h"

namespace rhcli {

inline constexpr int kExitInterrupted = 130;

class InterruptProgress final : public rh::ProgressPort {
public:
    InterruptProgress();
    ~InterruptProgress() override;
    InterruptProgress(const InterruptProgress&) = delete;
    InterruptProgress& operator=(const InterruptProgress&) = delete;

    void start(int count, int textId) override;
    void position(int done) override { m_line.position(done); }
    // The file just worked on, for the line (the core operations report counts only).
    void currentFile(std::string_view path) { m_line.currentFile(path); }
    void end() override { m_line.end(); }
    bool cancelRequested() override;
    void clearCancel() override;

private:
    ProgressLine m_line;
};

} // namespace rhcli
