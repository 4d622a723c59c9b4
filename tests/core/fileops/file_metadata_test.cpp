// A replaced or moved file keeps its owner, mode, extended attributes and access list; where
// that cannot be done, nothing is replaced and the reason is given.
#include "core/audio/ReaderPool.h"
#include "core/catalogue/AtomicFile.h"
#include "core/catalogue/FileErrorText.h"
#include "core/fileops/SafeFileOps.h"
#include "core/tagwrite/Mp3TagReplace.h"
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"
#include "support/SecondFileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace rh;
using rhtest::readFile;
using rhtest::TempDir;

namespace {

constexpr uid_t kNobody = 65534;

using Attributes = std::map<std::string, std::string>;

// Every extended attribute of a file (the access list is system.posix_acl_access).
Attributes attributesOf(const std::string& path)
{
    Attributes out;
    std::string names(size_t(64) << 10, '\0');
    const ssize_t n = ::listxattr(path.c_str(), names.data(), names.size());
    for (size_t at = 0; n > 0 && at < static_cast<size_t>(n);) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        std::string value(size_t(64) << 10, '\0');
        const ssize_t v = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        out[name] = v < 0 ? "?" : value.substr(0, static_cast<size_t>(v));
    }
    return out;
}

bool tool(const std::string& program, const std::vector<std::string>& args)
{
    return rhtest::runProcess(program, args).exitCode == 0;
}

// A user attribute, and an access list whose mask is wider than the owning group's entry: the
// mode's group bits are the mask then, and a new file that only took the mode would give the
// group write access and take it from the named user. False where the file system has neither.
bool decorate(const std::string& path)
{
    return tool("/usr/bin/setfattr", {"-n", "user.herkunft", "-v", "Plattenkiste", path})
        && tool("/usr/bin/setfacl", {"-m", "u:nobody:rw-,g::r--,m::rw-,o::---", path});
}

struct stat statOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

int inChildAsNobody(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool save(const std::string& path, const std::string& content)
{
    AtomicFile file(path);
    file.write(content.data(), content.size());
    return file.commit();
}

} // namespace

// Each way a file is replaced or moved; the new file must look like the old one, owner and all.
TEST(FileMetadata, ReplacedAndMovedFilesKeepOwnerModeAttributesAndAccessList)
{
    const rhtest::SecondFileSystem two;
    TempDir dir;
    ReaderPool::Options one;
    one.workers = 1;
    ReaderPool pool(one);
    const std::string mp3 = readFile(rhtest::makeMp3(dir, "vorlage.mp3", {"-b", "96"}, 0.3));
    struct Case {
        const char* name;
        std::string path;                                          // the file before
        std::function<std::string(const std::string&)> replace;    // where it is afterwards
    };
    std::vector<Case> cases {
        {"Projekt speichern", dir.write("p.rhof", "alt"),
         [](const std::string& p) { return save(p, "neu") ? p : std::string(); }},
        {"Tags schreiben", dir.write("t.mp3", mp3),
         [&pool](const std::string& p) {
             TagWriteRequest r;
             r.title = "neu";
             return writeMp3Tag(p, r, pool).ok ? p : std::string();
         }},
    };
    if (two.available())
        cases.push_back({"Verschieben auf ein anderes Dateisystem", (two.remote() / "m.mp3").string(),
                         [&two](const std::string& p) {
                             const FileOpResult r = moveFile(p, (two.local() / "m.mp3").string());
                             return r.ok ? r.path : std::string();
                         }});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!fs::exists(c.path))
            std::filesystem::copy_file(dir.file("p.rhof"), c.path);
        ASSERT_EQ(::chmod(c.path.c_str(), 0640), 0);
        if (!decorate(c.path))
            GTEST_SKIP() << "no extended attributes or access lists here";
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(c.path.c_str(), kNobody, kNobody), 0);
            tool("/usr/bin/setfattr", {"-n", "trusted.nur-root", "-v", "1", c.path});
        }
        const struct stat before = statOf(c.path);
        const Attributes attributes = attributesOf(c.path);
        ASSERT_EQ(attributes.count("system.posix_acl_access"), 1u);

        const std::string after = c.replace(c.path);
        ASSERT_FALSE(after.empty());
        const struct stat now = statOf(after);
        EXPECT_EQ(now.st_mode, before.st_mode);
        EXPECT_EQ(now.st_uid, before.st_uid);
        EXPECT_EQ(now.st_gid, before.st_gid);
        EXPECT_EQ(attributesOf(after), attributes);
        const auto acl = rhtest::runProcess("/usr/bin/getfacl", {"--omit-header", "--absolute-names", after});
        EXPECT_NE(acl.out.find("user:nobody:rw-"), std::string::npos) << acl.out;
        EXPECT_NE(acl.out.find("group::r--"), std::string::npos) << acl.out;
    }
}

// A folder's default access list gives every new file an access list of its own; a replaced
// file that had none must not come back with one.
TEST(FileMetadata, AnAccessListTheOldFileDidNotHaveIsNotAdded)
{
    TempDir dir;
    fs::create_directory(dir.file("geteilt"));
    if (!tool("/usr/bin/setfacl", {"-d", "-m", "u:nobody:rwx", dir.file("geteilt")}))
        GTEST_SKIP() << "no access lists here";
    const std::string path = dir.write("geteilt/p.rhof", "alt");
    ASSERT_TRUE(tool("/usr/bin/setfacl", {"-b", path}));
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_TRUE(save(path, "neu"));
    EXPECT_EQ(attributesOf(path), Attributes {});
    EXPECT_EQ(statOf(path).st_mode & 07777, 0644u);
}

// Who may not give a new file the old one's owner replaces nothing and is told why.
TEST(FileMetadata, AnOwnerThatCannotBeKeptRefusesTheReplace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another owner that anybody may write";
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const std::string path = dir.write("fremd.rhof", "alt");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    const int code = inChildAsNobody([&] {
        AtomicFile file(path);
        file.write("neu", 3);
        return file.commit() ? 0 : file.error() == kErrorOwnerNotKept ? 1 : 2;
    });
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(fileErrorText(kErrorOwnerNotKept).empty());
    EXPECT_EQ(readFile(path), "alt");
    EXPECT_EQ(statOf(path).st_uid, 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}
