#pragma once
#include <filesystem>
#include <string>

namespace rhtest {

// A fresh folder below the system's temporary folder, removed with everything in it
// when the object goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }
    // Path of an entry inside the folder.
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    // Writes a file with the given content and returns its path.
    std::string write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path m_path;
};

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

} // namespace rhtest
