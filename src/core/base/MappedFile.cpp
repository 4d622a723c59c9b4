#include "core/base/MappedFile.h"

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
    if (m_size > 0) {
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
