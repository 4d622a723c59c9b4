#include "core/base/MappedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {

MappedFile::~MappedFile()
{
    close();
}

void MappedFile::close()
{
    if (m_data)
        ::munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
    m_copy.clear();
    m_open = false;
}

bool MappedFile::open(const std::string& nativePath)
{
    close();
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_mtime = st.st_mtime;
    m_size = static_cast<size_t>(st.st_size);
    constexpr size_t kReadLimit = 1 << 20;
    if (m_size > 0 && m_size <= kReadLimit) {
        m_copy.resize(m_size);
        size_t got = 0;
        while (got < m_size) {
            const ssize_t n = ::read(fd, m_copy.data() + got, m_size - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        m_copy.resize(got); // a file that shrank meanwhile gives what is there
        m_size = got;
    } else if (m_size > 0) {
        m_data = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (m_data == MAP_FAILED) {
            m_data = nullptr;
            m_size = 0;
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    m_open = true;
    return true;
}

} // namespace rh
