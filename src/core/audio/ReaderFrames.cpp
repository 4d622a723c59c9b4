/*
 * Frames the traffic with reader workers: the writers put a little-endian length and sequence
 * number before each message, and FrameBuffer cuts received bytes back into frames. take advances
 * m_pos past each complete frame, and append drops taken bytes before adding more.
 */
#include "core/audio/ReaderFrames.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace rh {
namespace {

// Little-endian: 0x01020304 becomes the bytes 04 03 02 01.
void putU32(char* out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t getU32(const char* in)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(in[i])) << (8 * i);
    return v;
}

bool sendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL: a worker that died must not take the program down with SIGPIPE.
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        // For a descriptor that is not a socket, plain write is used instead.
        if (n < 0 && errno == ENOTSOCK)
            n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte send also counts as the other side being gone, which prevents an endless
        // loop.
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

void appendReaderFrame(std::string& out, uint32_t seq, std::string_view message)
{
    char head[8];
    // The length counts the sequence number and the message: a 10-byte message gives length 14 and
    // an 18-byte frame.
    putU32(head, static_cast<uint32_t>(message.size() + 4));
    putU32(head + 4, seq);
    out.append(head, sizeof head);
    out.append(message);
}

bool writeReaderBytes(int fd, std::string_view bytes)
{
    return sendAll(fd, bytes.data(), bytes.size());
}

bool writeReaderFrame(int fd, uint32_t seq, std::string_view message)
{
    std::string frame;
    frame.reserve(message.size() + 8);
    appendReaderFrame(frame, seq, message);
    return sendAll(fd, frame.data(), frame.size());
}

void FrameBuffer::append(const char* data, size_t size)
{
    // Example: with 100 bytes held and 60 already taken, those 60 are erased before the append.
    if (m_pos > 0 && m_pos >= m_bytes.size() / 2) { // drop what was taken before it grows
        m_bytes.erase(0, m_pos);
        m_pos = 0;
    }
    m_bytes.append(data, size);
}

FrameState FrameBuffer::take(uint32_t& seq, std::string& message)
{
    const size_t have = m_bytes.size() - m_pos;
    if (have < 4)
        return FrameState::Incomplete;
    const uint32_t len = getU32(m_bytes.data() + m_pos);
    // Broken leaves m_pos where it is, so every further take returns Broken until clear.
    if (len < 4 || len > kMaxReaderFrame)
        return FrameState::Broken;
    // have is at least 4 here, so the subtraction cannot wrap.
    if (have - 4 < len)
        return FrameState::Incomplete;
    seq = getU32(m_bytes.data() + m_pos + 4);
    message.assign(m_bytes, m_pos + 8, len - 4);
    m_pos += 4 + len;
    return FrameState::Complete;
}

void FrameBuffer::clear()
{
    m_bytes.clear();
    m_pos = 0;
}

} // namespace rh
