/*
 * Locates journal entry files and lists, reads and prunes them. Each entry is a file in
 * journalFolder() named by its number, zero-padded to eight digits, plus ".rhj". numberOfName and
 * pathOf map between names and numbers. journalNumbers returns the numbers in ascending order, and
 * pruneJournal relies on that to drop the lowest numbers first. readJournalEntry loads a file
 * whole and keeps the records parseRecords accepts.
 */
#include "core/journal/JournalStore.h"

#include "core/base/MappedFile.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {
namespace {

constexpr std::string_view kExtension = ".rhj";

// Accepts only exactly eight digits followed by the extension: "00000042.rhj" gives 42, while
// "42.rhj", "." or ".." give nothing.
std::optional<uint64_t> numberOfName(std::string_view name)
{
    if (name.size() != 8 + kExtension.size() || !name.ends_with(kExtension))
        return std::nullopt;
    uint64_t n = 0;
    for (char c : name.substr(0, 8)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    return n;
}

std::string pathOf(uint64_t number)
{
    char name[32];
    // Zero-padded to eight digits, so 42 becomes "00000042".
    std::snprintf(name, sizeof name, "%08llu", static_cast<unsigned long long>(number));
    return journalFolder() + "/" + name + std::string(kExtension);
}

} // namespace

std::string journalFolder()
{
    std::string base;
    // XDG_STATE_HOME is used only when it is an absolute path. Otherwise HOME/.local/state is
    // used, and /tmp when HOME is unset or empty.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0])
        base = std::string(home) + "/.local/state";
    else
        base = "/tmp";
    return base + "/rillenhof/journal";
}

std::string journalEntryPath(uint64_t number)
{
    return pathOf(number);
}

size_t JournalEntry::fileCount() const
{
    size_t n = 0;
    // Counts intent records: each record that is not Header, Done, End or NewFolder adds one,
    // since the bool converts to 0 or 1.
    for (const JournalRecord& r : records)
        n += r.type != RecordType::Header && r.type != RecordType::Done && r.type != RecordType::End
             && r.type != RecordType::NewFolder;
    return n;
}

std::vector<uint64_t> journalNumbers()
{
    std::vector<uint64_t> numbers;
    DIR* dir = ::opendir(journalFolder().c_str());
    if (!dir)
        return numbers;
    // Directory entries whose names do not parse as entry names are ignored.
    while (const dirent* e = ::readdir(dir))
        if (const auto n = numberOfName(e->d_name))
            numbers.push_back(*n);
    ::closedir(dir);
    // readdir gives no order, so the list is sorted, which puts the oldest (lowest number) first.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::optional<JournalEntry> readJournalEntry(uint64_t number)
{
    MappedFile file;
    if (!file.open(pathOf(number), MappedFile::Load::Whole))
        return std::nullopt;
    JournalEntry entry;
    entry.number = number;
    entry.bytes = file.bytes().size();
    entry.records = parseRecords(file.bytes());
    // An entry needs a Header as its first intact record. `ended` is true only when the last
    // intact record is End, so an entry cut off by a crash reads as unfinished.
    if (entry.records.empty() || entry.records.front().type != RecordType::Header)
        return std::nullopt;
    entry.header = entry.records.front().header;
    entry.ended = entry.records.back().type == RecordType::End;
    return entry;
}

void pruneJournal(uint64_t limitBytes, uint64_t keep)
{
    const std::vector<uint64_t> numbers = journalNumbers();
    std::vector<uint64_t> sizes;
    uint64_t total = 0;
    for (uint64_t n : numbers) {
        struct stat st {};
        // A file that cannot be stat'ed counts as 0 bytes.
        sizes.push_back(::stat(pathOf(n).c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0);
        total += sizes.back();
    }
    // Oldest first until the total fits. `keep` is skipped even when the journal is over the
    // limit, and a failed unlink leaves its size counted, so the loop can end with the total still
    // above the limit.
    for (size_t i = 0; i < numbers.size() && total > limitBytes; ++i) {
        if (numbers[i] == keep)
            continue;
        if (::unlink(pathOf(numbers[i]).c_str()) == 0)
            total -= sizes[i];
    }
}

} // namespace rh
