// The desktop program's command line and the request a second start sends.
#include "core/app/CommandLine.h"
#include "core/app/InstanceMessage.h"

#include <gtest/gtest.h>

TEST(CommandLine, OneProjectFileMadeAbsolute)
{
    // The relative path is joined to the given working directory.
    auto cl = rh::parseCommandLine({"Musik/alles.rhof"}, "/home/u");
    EXPECT_EQ(cl.projectFile, "/home/u/Musik/alles.rhof");
    EXPECT_TRUE(cl.ignored.empty());

    // Only the first argument becomes the project; every later one, even an option, goes to
    // ignored in its order.
    cl = rh::parseCommandLine({"/data/a.rhof", "b.rhof", "--what"}, "/x");
    EXPECT_EQ(cl.projectFile, "/data/a.rhof");
    EXPECT_EQ(cl.ignored, (std::vector<std::string> {"b.rhof", "--what"}));

    // With no arguments there is no project file.
    cl = rh::parseCommandLine({}, "/x");
    EXPECT_TRUE(cl.projectFile.empty());
}

TEST(CommandLine, DashesUrlsAndDotsInPaths)
{
    // After "--", a name starting with "-" is taken as a path.
    EXPECT_EQ(rh::parseCommandLine({"--", "-seltsam.rhof"}, "/m").projectFile, "/m/-seltsam.rhof");
    // A file URL is turned into a path with its percent escapes decoded into the UTF-8 bytes.
    EXPECT_EQ(rh::parseCommandLine({"file:///home/u/Gr%C3%BC%C3%9Fe.rhof"}, "/m").projectFile,
              "/home/u/Grüße.rhof");
    // "." and ".." are resolved after joining: "/m/a" + "../b/./c.rhof" gives "/m/b/c.rhof".
    EXPECT_EQ(rh::parseCommandLine({"../b/./c.rhof"}, "/m/a").projectFile, "/m/b/c.rhof");
}

TEST(InstanceMessage, RoundTripOfPathsWithAnyBytes)
{
    // The encoding has to carry newlines, an empty path and bytes that are not UTF-8 unchanged.
    for (const std::string& path : {std::string("/home/u/Müll er.rhof"), std::string("/x/line\nbreak.rhof"),
                                   std::string(), std::string("/raw/\xff\xfe.rhof")}) {
        const auto d = rh::decodeOpenRequest(rh::encodeOpenRequest(path));
        EXPECT_TRUE(d.complete);
        ASSERT_TRUE(d.path.has_value());
        EXPECT_EQ(*d.path, path);
    }
}

TEST(InstanceMessage, PartialRequestWaitsAndForeignBytesAreRefused)
{
    const std::string full = rh::encodeOpenRequest("/a/b.rhof");
    // Every proper prefix of a valid request, from zero bytes up to all but the last, must read as
    // incomplete, so the receiver waits for more.
    for (size_t n = 0; n < full.size(); ++n)
        EXPECT_FALSE(rh::decodeOpenRequest(full.substr(0, n)).complete) << n;

    // Each of these is complete but must yield no path. The last literal is built with an explicit
    // length of 22 so that the NUL stays inside the string and the path holds a NUL byte.
    const std::string bad[] = {
        "GET / HTTP/1.0\r\n\r\n",
        "RILLENHOF-OPEN 1\nabc\n/x",
        "RILLENHOF-OPEN 1\n999999999\n/x",     // longer than any path we accept
        "RILLENHOF-OPEN 1\n4\n/a/b.rhof",      // more bytes than announced
        std::string("RILLENHOF-OPEN 1\n3\n/a\0", 22),
    };
    for (const std::string& b : bad) {
        const auto d = rh::decodeOpenRequest(b);
        EXPECT_TRUE(d.complete) << b;
        EXPECT_FALSE(d.path.has_value()) << b;
    }
}

TEST(InstanceMessage, SocketIsPerUser)
{
    // An absolute runtime directory gets the socket inside it; an empty or relative one gives a
    // name carrying the user id instead.
    EXPECT_EQ(rh::instanceSocketName("/run/user/1000", 1000), "/run/user/1000/rillenhof-instance");
    EXPECT_EQ(rh::instanceSocketName("", 1000), "rillenhof-instance-1000");
    EXPECT_EQ(rh::instanceSocketName("relative", 7), "rillenhof-instance-7");
}
