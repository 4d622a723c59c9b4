#pragma once
// Frames between the program and a reader worker: a 4-byte little-endian length, a 4-byte
// sequence number, then the message. A worker echoes the sequence number of the request in its
// answer, so an answer can never be taken for another file's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rh {

constexpr uint32_t kMaxReaderFrame = 512u * 1024 * 1024;

// Sends one frame; false when the other side is gone.
bool writeReaderFrame(int fd, uint32_t seq, std::string_view message);

// Several frames go out in one write: frames appended to `out`, then sent with writeReaderBytes.
void appendReaderFrame(std::string& out, uint32_t seq, std::string_view message);
bool writeReaderBytes(int fd, std::string_view bytes);

enum class FrameState { Incomplete, Complete, Broken };

// Bytes received so far, cut into frames as they complete.
class FrameBuffer {
public:
    void append(const char* data, size_t size);
    FrameState take(uint32_t& seq, std::string& message);
    bool empty() const { return m_pos == m_bytes.size(); }
    void clear();

private:
    std::string m_bytes;
    size_t m_pos = 0; // start of the first frame not yet taken
};

} // namespace rh
