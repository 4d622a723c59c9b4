#pragma once
// Two folders on different file systems, for moves that must copy: one on tmpfs (/dev/shm),
// one beside the test program (the build folder). Both are removed at the end.
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace rhtest {

class SecondFileSystem {
public:
    SecondFileSystem()
    {
        const std::string buildFolder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
        struct stat shm {};
        struct stat build {};
        if (::access("/dev/shm", W_OK) != 0 || ::stat("/dev/shm", &shm) != 0 || ::stat(buildFolder.c_str(), &build) != 0
            || shm.st_dev == build.st_dev)
            return;
        std::string remote = "/dev/shm/rillenhof-move-XXXXXX";
        std::string local = buildFolder + "/rillenhof-move-XXXXXX";
        if (!::mkdtemp(remote.data()))
            return;
        if (!::mkdtemp(local.data())) {
            std::filesystem::remove_all(remote);
            return;
        }
        m_remote = remote;
        m_local = local;
    }
    ~SecondFileSystem()
    {
        std::error_code ignored;
        if (!m_remote.empty())
            std::filesystem::remove_all(m_remote, ignored);
        if (!m_local.empty())
            std::filesystem::remove_all(m_local, ignored);
    }
    SecondFileSystem(const SecondFileSystem&) = delete;
    SecondFileSystem& operator=(const SecondFileSystem&) = delete;

    bool available() const { return !m_remote.empty(); }
    const std::filesystem::path& remote() const { return m_remote; } // on tmpfs
    const std::filesystem::path& local() const { return m_local; }   // beside the test program

private:
    std::filesystem::path m_remote;
    std::filesystem::path m_local;
};

} // namespace rhtest
