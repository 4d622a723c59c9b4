#pragma once
// Bytes of a file seen through a window: a request inside the window costs nothing, any other
// one reads a whole window from there on, so walking a file front to back reads it in large
// sequential pieces. No mapping: a file shortened meanwhile only ends the reading early.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rh {

class PayloadSource {
public:
    static constexpr size_t kWindow = 1 << 20;

    // Bytes held in memory (tests, fuzzing).
    explicit PayloadSource(std::string_view bytes);
    // A regular file; anything else (missing, a folder, a FIFO) leaves error() set.
    explicit PayloadSource(const std::string& nativePath);
    ~PayloadSource();
    PayloadSource(const PayloadSource&) = delete;
    PayloadSource& operator=(const PayloadSource&) = delete;

    uint64_t size() const { return m_size; }
    // Up to `length` (at most kWindow) bytes from `offset`; fewer at the end of the file or
    // after a read error (then error() is set). Valid until the next call.
    std::string_view at(uint64_t offset, size_t length);
    const std::string& error() const { return m_error; }

private:
    std::string_view m_memory;
    int m_fd = -1;
    uint64_t m_size = 0;
    std::string m_window;
    uint64_t m_windowStart = 0;
    size_t m_windowLength = 0;
    std::string m_error;
};

} // namespace rh
