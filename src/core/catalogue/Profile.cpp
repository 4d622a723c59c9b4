#include "core/catalogue/Profile.h"

#include "core/base/Guid.h"
#include "core/base/TextHelpers.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {
namespace {

// An exclusive lock on the settings file's folder, held for one re-read, change and store (the
// file itself is replaced by every store, so it cannot carry the lock; a lock file would be one
// more file in the folder). Without the folder the write goes on unlocked, as before.
class SettingsFileLock {
public:
    explicit SettingsFileLock(const std::string& settingsPath)
    {
        std::error_code ec;
        auto folder = std::filesystem::path(settingsPath).parent_path();
        if (folder.empty())
            folder = ".";
        std::filesystem::create_directories(folder, ec);
        m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~SettingsFileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

private:
    int m_fd = -1;
};

} // namespace

Profile::Profile(std::string filePath)
    : m_path(std::move(filePath))
{
}

void Profile::refresh(bool always) const
{
    if (m_path.empty())
        return;
    // `always`: another process may have stored within the same clock tick, with the same
    // size and a reused inode number, so the stamp cannot be trusted before a write.
    const ProjectFileStamp now = ProjectFileStamp::of(m_path);
    if (m_loaded && now == m_stamp && !always)
        return;
    m_loaded = true;
    if (!now.exists) {
        // Deleted behind our back: from now on every key has its default. (A file that never
        // existed keeps what was written in memory, see store().)
        if (m_stamp.exists)
            m_doc = IniDocument();
        m_stamp = now;
        return;
    }
    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        return; // unreadable for now: keep what we have and try again next time
    std::ostringstream bytes;
    bytes << in.rdbuf();
    m_doc = IniDocument::parse(bytes.str());
    m_stamp = now;
}

bool Profile::store()
{
    if (m_path.empty())
        return false;
    std::error_code ec;
    const auto folder = std::filesystem::path(m_path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);

    // QSaveFile writes a temporary file beside the target, syncs it and renames it over the
    // old one; the old file stays intact when anything fails.
    QSaveFile file(QFile::decodeName(m_path.c_str()));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = m_doc.render();
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    m_stamp = ProjectFileStamp::of(m_path);
    return true;
}

std::optional<std::string> Profile::find(std::string_view section, std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    refresh();
    return m_doc.value(section, key);
}

int Profile::getInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto v = find(section, key);
    if (!v || v->empty())
        return defaultValue;
    return leadingNumber(*v);
}

std::string Profile::getString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    auto v = find(section, key);
    return v ? std::move(*v) : std::string(defaultValue);
}

bool Profile::writeInt(std::string_view section, std::string_view key, int value)
{
    return writeString(section, key, std::to_string(value));
}

template <typename Edit>
bool Profile::change(Edit edit)
{
    std::lock_guard lock(m_mutex);
    std::optional<SettingsFileLock> fileLock;
    if (!m_path.empty())
        fileLock.emplace(m_path);
    refresh(true);
    if (!edit(m_doc))
        return true; // nothing to change: the file already says what was asked
    return store();
}

bool Profile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    return change([&](IniDocument& doc) {
        doc.setValue(section, key, value);
        return true;
    });
}

bool Profile::deleteKey(std::string_view section, std::string_view key)
{
    return change([&](IniDocument& doc) { return doc.removeKey(section, key); });
}

bool Profile::deleteSection(std::string_view section)
{
    return change([&](IniDocument& doc) { return doc.removeSection(section); });
}

bool Profile::replaceSection(std::string_view section,
                             const std::vector<std::pair<std::string, std::string>>& entries)
{
    return change([&](IniDocument& doc) {
        doc.removeSection(section);
        for (const auto& [key, value] : entries)
            doc.setValue(section, key, value);
        return true;
    });
}

SectionLists Profile::readSection(std::string_view section) const
{
    std::lock_guard lock(m_mutex);
    refresh();
    return m_doc.sectionLists(section);
}

std::string Profile::addChoiceEntry(std::string_view section, std::string_view text)
{
    std::string key = newGuidText();
    if (key.empty())
        return {};
    // The section reader cuts a value at its last ";" (a trailing comment); an entry that
    // holds a ";" itself gets one more at its end, so it reads back whole.
    std::string value(text);
    if (value.find(';') != std::string::npos)
        value += ';';
    writeString(section, key, value);
    return key;
}

} // namespace rh
