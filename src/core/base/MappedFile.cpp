/*
 * Opens a regular file and offers its bytes either as a private read-only mapping or as a copy
 * read with pread, chosen by size and Load. close() resets every member and open() calls it first,
 * so one object can be reopened.
 */
#include "core/base/MappedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {
namespace {

constexpr int kNotRegularFile = -2; // kErrorNotRegularFile of core/catalogue/FileErrorText.h
constexpr size_t kReadLimit = 1 << 20;

} // namespace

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

bool MappedFile::read(int fd)
{
    m_copy.resize(m_size);
    size_t got = 0;
    while (got < m_size) {
        const ssize_t n = ::pread(fd, m_copy.data() + got, m_size - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    m_copy.resize(got); // a file that shrank meanwhile gives what is there
    m_size = got;
    return true;
}

bool MappedFile::open(const std::string& nativePath, Load load)
{
    close();
    // O_NONBLOCK: opening a FIFO must not wait for a writer; only a regular file is read.
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // st is zeroed, so a mode of 0 means fstat failed and its errno is kept; a folder gives
        // EISDIR and any other kind gives kNotRegularFile.
        const int code = st.st_mode == 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
        ::close(fd);
        errno = code;
        return false;
    }
    m_mtime = st.st_mtime;
    m_size = static_cast<size_t>(st.st_size);
    bool ok = true;
    // A 0-byte file is neither read nor mapped, and it opens with an empty view. Worked: a 512 KiB
    // file is read, and a 5 MiB file is mapped unless Load::Whole is given.
    if (m_size > 0 && (m_size <= kReadLimit || load == Load::Whole)) {
        ok = read(fd);
    } else if (m_size > 0) {
        m_data = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (m_data == MAP_FAILED) {
            m_data = nullptr;
            ok = false;
        }
    }
    // errno is saved before ::close, which may change it.
    const int code = errno;
    ::close(fd);
    if (!ok) {
        m_size = 0;
        m_copy.clear();
        errno = code;
        return false;
    }
    m_open = true;
    return true;
}

} // namespace rh
