// One program per user: a second start hands its project file to the running one.
#include "gui/frame/SingleInstance.h"

#include "gui/GuiTestSupport.h"
#include "support/RunProcess.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    rhtest::TempDir dir;
    QString socket = QString::fromStdString(dir.file("instance"));
};

// Runs `call` on another thread while this one serves the socket.
template <class Call>
auto whileServing(Call call)
{
    auto result = std::async(std::launch::async, call);
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return result.get();
}

} // namespace

TEST_F(SingleInstanceTest, SecondStartHandsItsFileToTheFirst)
{
    rh::SingleInstance first(socket);
    ASSERT_TRUE(first.listen());
    QSignalSpy opened(&first, &rh::SingleInstance::openRequested);
    QSignalSpy activated(&first, &rh::SingleInstance::activateRequested);

    const std::string path = "/home/u/Musik/Jazz und Blues.rhof";
    EXPECT_TRUE(whileServing([&] { return rh::SingleInstance::handOver(socket, path); }));
    ASSERT_TRUE(opened.count() > 0 || opened.wait(2000));
    EXPECT_EQ(opened.takeFirst().at(0).value<std::string>(), path);

    // Without a file: the running program only comes to the front.
    EXPECT_TRUE(whileServing([&] { return rh::SingleInstance::handOver(socket, ""); }));
    ASSERT_TRUE(activated.count() > 0 || activated.wait(2000));
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(SingleInstanceTest, NobodyListeningMeansThisIsTheFirstStart)
{
    EXPECT_FALSE(rh::SingleInstance::handOver(socket, "/x.rhof", 500));
}

TEST_F(SingleInstanceTest, SocketOfACrashedProgramIsTakenOverAndARunningOneIsNot)
{
    // A socket file nobody answers on, as a crash leaves it behind.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socket.toStdString().c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(std::filesystem::exists(socket.toStdString()));

    rh::SingleInstance first(socket);
    ASSERT_TRUE(first.listen());
    rh::SingleInstance second(socket);
    EXPECT_FALSE(second.listen());
}

TEST_F(SingleInstanceTest, GarbageOnTheSocketOpensNothing)
{
    rh::SingleInstance first(socket);
    ASSERT_TRUE(first.listen());
    QSignalSpy opened(&first, &rh::SingleInstance::openRequested);
    whileServing([&] {
        QLocalSocket s;
        s.connectToServer(socket);
        if (s.waitForConnected(1000)) {
            s.write("GET / HTTP/1.0\r\n\r\n");
            s.waitForBytesWritten(1000);
            s.waitForDisconnected(1000);
        }
        return 0;
    });
    QTest::qWait(50);
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(SingleInstanceTest, TheProgramItselfHandsOverAndEnds)
{
    // The real program as a second start: it finds this listener through its runtime folder.
    const std::string program = QCoreApplication::applicationDirPath().toStdString() + "/rillenhof";
    ASSERT_TRUE(std::filesystem::exists(program)) << "build the rillenhof target first";
    const std::string runtime = dir.file("run");
    std::filesystem::create_directory(runtime);
    rh::SingleInstance first(QString::fromStdString(runtime + "/rillenhof-instance"));
    ASSERT_TRUE(first.listen());
    QSignalSpy opened(&first, &rh::SingleInstance::openRequested);

    const auto result = whileServing([&] {
        return rhtest::runProcess("/usr/bin/env", {"XDG_RUNTIME_DIR=" + runtime, "QT_QPA_PLATFORM=offscreen",
                                                   "XDG_CONFIG_HOME=" + dir.file("cfg"), program, "Teil 1.rhof"});
    });
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ASSERT_TRUE(opened.count() > 0 || opened.wait(2000));
    const std::string got = opened.takeFirst().at(0).value<std::string>();
    // Made absolute against the second start's working folder.
    EXPECT_EQ(got, (std::filesystem::current_path() / "Teil 1.rhof").lexically_normal().string());
    EXPECT_FALSE(std::filesystem::exists(dir.file("cfg"))); // the second start wrote no settings
}
