#include "core/fileops/TrashBin.h"

#include "core/base/PercentEncoding.h"
#include "core/catalogue/FileErrorText.h"
#include "core/fileops/SafeFileOps.h"
#include "core/fileops/TrashLocation.h"
#include "core/journal/JournalOperation.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {
namespace {

constexpr std::string_view kInfoSuffix = ".trashinfo";
constexpr size_t kMostNameBytes = 255;
constexpr int kMostNames = 10000;

bool fail(FileError* error, int code)
{
    if (error)
        *error = FileError {code, code == EXDEV ? "Auf diesem Datenträger gibt es keinen Papierkorb" : fileErrorText(code)};
    return false;
}

// The name in the trash: the file's own, then "name.2.ext", "name.3.ext" … while taken. A long
// name is cut so that its info file name still fits.
std::string nameInTrash(std::string_view name, int n)
{
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || name.size() - dot > 16)
        dot = name.size();
    std::string stem(name.substr(0, dot));
    const std::string_view ext = name.substr(dot);
    const std::string number = n > 1 ? "." + std::to_string(n) : std::string();
    const size_t room = kMostNameBytes - kInfoSuffix.size() - ext.size() - number.size();
    if (stem.size() > room)
        stem.resize(room);
    return stem + number + std::string(ext);
}

std::string deletionDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Writes the whole info file to a descriptor and closes it. 0 or an errno.
int writeInfo(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : EIO;
            ::close(fd);
            return code;
        }
        done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0 ? 0 : errno;
}

} // namespace

bool moveToTrash(const std::string& nativePath, FileError* error)
{
    struct stat st {};
    if (::lstat(nativePath.c_str(), &st) != 0)
        return fail(error, errno);
    int code = 0;
    const std::optional<TrashPlace> place = trashPlaceFor(nativePath, static_cast<uint64_t>(st.st_dev), code);
    if (!place)
        return fail(error, code);
    const std::string files = place->folder + "/files";
    const std::string info = place->folder + "/info";
    for (const std::string& folder : {files, info})
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return fail(error, errno);

    const std::string infoText = "[Trash Info]\nPath=" + percentEncodedPath(place->original) +
                                 "\nDeletionDate=" + deletionDate() + "\n";
    const std::string name = nativePath.substr(nativePath.find_last_of('/') + 1);
    const uint32_t ticket = journal::intendTrash(nativePath, identityOf(nativePath).value_or(FileIdentity {}));
    const journal::Pause parts; // the rename below is this record's
    // The info file comes first and is made exclusively: it claims the name in the trash.
    for (int n = 1; n <= kMostNames; ++n) {
        const std::string trashName = nameInTrash(name, n);
        const std::string infoPath = info + "/" + trashName + std::string(kInfoSuffix);
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return fail(error, errno);
        if ((code = writeInfo(fd, infoText)) != 0) {
            ::unlink(infoPath.c_str());
            return fail(error, code);
        }
        FileError moved;
        if (renameNoReplace(nativePath, files + "/" + trashName, &moved)) {
            journal::done(ticket, files + "/" + trashName, infoPath);
            return true;
        }
        ::unlink(infoPath.c_str());
        if (moved.code != EEXIST) { // a file without an info file holds that name: try the next
            if (error)
                *error = moved;
            return false;
        }
    }
    return fail(error, EEXIST);
}

bool restoreFromTrash(const std::string& inTrash, const std::string& infoFile, const std::string& original,
                      FileError* error)
{
    const uint32_t ticket = journal::intendRestore(inTrash, infoFile, original);
    const journal::Pause parts;
    if (!renameNoReplace(inTrash, original, error))
        return false;
    (void)::unlink(infoFile.c_str()); // without its file the info is a dead entry; nothing is lost if it stays
    journal::done(ticket, original);
    return true;
}

} // namespace rh
