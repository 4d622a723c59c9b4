#pragma once
// The whole content of a file in memory, for the archive reader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace rh {

class FileContent {
public:
    // Reads the regular file at the native path. On failure ok() is false and
    // errorText() says why in German.
    explicit FileContent(const std::string& path);

    bool ok() const { return m_ok; }
    const std::string& errorText() const { return m_error; }
    const uint8_t* data() const { return m_data.get(); }
    size_t size() const { return m_size; }

private:
    std::unique_ptr<uint8_t[]> m_data; // not zero-filled: it is read over at once
    size_t m_size = 0;
    bool m_ok = false;
    std::string m_error;
};

} // namespace rh
