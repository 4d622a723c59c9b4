// rillenhof-cli resolve: a stored path through a project's substitutions.
#include "core/base/Ports.h"
#include "core/catalogue/ProjectWriter.h"

#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using rhtest::runCli;

TEST(SubstitutionCli, ResolvesThroughTheProjectsSubstitutions)
{
    rhtest::TempDir dir;
    CProjektData params;
    // Each add call takes the old prefix, the new prefix and whether the entry is active. This
    // first entry is inactive and so never applies.
    params.add("C:\\ALT", "/nie", false);
    params.add("C:\\MUSIK", "D:\\Audio", true);
    params.add("C:\\", "E:\\", true);
    rh::NullProgress progress;
    const std::string project = dir.file("p.rhof");
    // The project holds only the substitution parameters; the other two lists are empty.
    ASSERT_TRUE(rh::saveProjectFile(project, params, {}, {}, progress).ok);

    struct Case {
        const char* stored;
        const char* resolved;
    } cases[] = {{"c:\\Musik\\a.mp3", "D:/Audio/a.mp3"},
                 {"C:\\Alt\\b.mp3", "E:/Alt/b.mp3"},
                 {"/home/ich/c.mp3", "/home/ich/c.mp3"}};
    for (const auto& c : cases) {
        const auto r = runCli({"resolve", project, c.stored});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, std::string(c.resolved) + "\n") << c.stored;
    }

    // A project file that does not exist, and a missing stored-path argument, both give exit code
    // 1.
    EXPECT_EQ(runCli({"resolve", dir.file("fehlt.rhof"), "x"}).exitCode, 1);
    EXPECT_EQ(runCli({"resolve", project}).exitCode, 1);
}
