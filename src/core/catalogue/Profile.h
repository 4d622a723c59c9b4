#pragma once
// The profile functions over one INI file: integers and texts read key by key with a
// default, written as decimal text or as they are, keys and sections deleted, a section
// read as key and value lists, and choice-list entries added under fresh GUID keys.
//
// The file is parsed once and read from memory; it is parsed again when it changed on disk
// (the user may edit it while the program runs). Every write rewrites the whole file through
// a temporary file and a rename, so a crash never leaves half a settings file. A file that
// cannot be written loses the change on disk only: the value stays in memory and the program
// goes on with it. A profile without a file (no settings folder) keeps everything in memory.
// Writers in several processes (the desktop program and the command line) take turns: each
// holds a lock on the settings file's folder while it re-reads, changes and stores.
#include "core/catalogue/IniDocument.h"
#include "core/catalogue/ProjectFileStamp.h"
#include "core/catalogue/SettingKey.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rh {

class Profile {
public:
    // An empty path gives a profile kept in memory only.
    explicit Profile(std::string filePath);
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    const std::string& filePath() const { return m_path; }

    // The leading decimal number of the value (as atoi reads it); the default when the key
    // is missing or its value is empty.
    int getInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::string getString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // The stored value, or nothing when the key is missing.
    std::optional<std::string> find(std::string_view section, std::string_view key) const;

    // The write functions return whether the file now holds the change.
    bool writeInt(std::string_view section, std::string_view key, int value);
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    // What the Windows profile does for a null value and a null key.
    bool deleteKey(std::string_view section, std::string_view key);
    bool deleteSection(std::string_view section);

    // Deletes the section and writes the entries into it, in one write of the file.
    bool replaceSection(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries);

    // The section's entries in file order (see IniDocument::sectionLists for the rules).
    SectionLists readSection(std::string_view section) const;

    // Writes text under a new GUID key, so that the section reads back with text as its
    // last value; returns the key, empty when no GUID could be made.
    std::string addChoiceEntry(std::string_view section, std::string_view text);

    int get(const IntKey& k) const { return getInt(k.section, k.key, k.defaultValue); }
    std::string get(const StrKey& k) const { return getString(k.section, k.key, k.defaultValue); }
    bool set(const IntKey& k, int value) { return writeInt(k.section, k.key, value); }
    bool set(const StrKey& k, std::string_view value) { return writeString(k.section, k.key, value); }

private:
    void refresh(bool always = false) const; // caller holds m_mutex
    bool store();                            // caller holds m_mutex
    // Applies `edit` to the file as it is now and stores it when `edit` says it changed it.
    template <typename Edit> bool change(Edit edit);

    std::string m_path;
    mutable std::mutex m_mutex;
    mutable IniDocument m_doc;
    mutable ProjectFileStamp m_stamp;
    mutable bool m_loaded = false;
};

} // namespace rh
