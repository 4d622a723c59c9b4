#pragma once
// One reader worker process as the pool sees it: started on its own socket, in a process group
// of its own (a terminal's Ctrl-C goes to the program, which decides), and stopped or killed.
#include "core/audio/ReaderFrames.h"

#include <chrono>
#include <string>
#include <sys/types.h>

namespace rh {

class ReaderProcess {
public:
    ReaderProcess() = default;
    ~ReaderProcess() { kill(); }
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    bool start(const std::string& program);
    bool isRunning() const { return m_pid > 0; }
    int fd() const { return m_fd; }

    // Frames made with appendReaderFrame, in one write; false when the worker is gone.
    bool send(std::string_view frames) { return writeReaderBytes(m_fd, frames); }
    // Reads what has arrived; false when the worker closed its end (it died).
    bool receive();
    FrameState takeFrame(uint32_t& seq, std::string& message) { return m_inbox.take(seq, message); }
    bool inboxEmpty() const { return m_inbox.empty(); }
    // For a worker that was asked nothing: true when it has something to say anyway (stray
    // bytes, or the end of the connection because it died while idle).
    bool speaksUnasked() const;

    void kill();
    // Closes the connection (a healthy worker leaves on its own); kills it after `grace`.
    void finish(std::chrono::milliseconds grace);

private:
    void reap();

    pid_t m_pid = 0;
    int m_fd = -1;
    FrameBuffer m_inbox;
};

} // namespace rh
