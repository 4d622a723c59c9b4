/*
 * Creates a uniquely named folder under the system temporary directory, writes files into it, and
 * removes it with everything in it on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rhtest {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "rillenhof-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern ends up holding the created name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::write(const std::string& name, const std::string& content) const
{
    const auto p = m_path / name;
    // Creating the parent folders first lets names like "a/b.txt" work.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
    return p.string();
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace rhtest
