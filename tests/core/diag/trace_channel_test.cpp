// The trace channel end to end inside the process: a receiver bound where the viewer binds,
// and a UDP socket standing in for the remote computer.
#include "TraceFixture.h"

#include "core/diag/MySignal.h"
#include "core/diag/TraceReceiver.h"
#include "core/diag/TraceText.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <sys/socket.h>
#include <unistd.h>

using rh::TraceDatagram;
using rh::TraceReceiver;
using rhtest::g_fakeNanoseconds;

namespace rhtest {
// Builds the "PID=...,TID=...,   " prefix from this process and the calling thread. Tests call it
// on the thread that sends, so the TID matches the one in the received text.
std::string processPrefix()
{
    return "PID=" + std::to_string(::getpid()) + ",TID=" + std::to_string(::gettid()) + ",   ";
}
} // namespace rhtest

namespace {

// Adds a receiver bound at the fixture's socket path, where the traced code sends its datagrams.
class TraceChannel : public rhtest::TraceFixture {
protected:
    TraceReceiver viewer;

    // An ASSERT inside a void helper only returns from the helper, so after a failed bind the test
    // goes on but is already marked failed with the receiver's error text.
    void startViewer()
    {
        std::string error;
        ASSERT_TRUE(viewer.bind(socketPath(), error)) << error;
    }
    TraceDatagram next()
    {
        // Waits up to 2000 ms for one datagram. On a timeout it records a failure and returns an
        // empty TraceDatagram, so the later checks fail on the content instead of crashing.
        auto d = viewer.receive(2000);
        EXPECT_TRUE(d.has_value()) << "nothing arrived";
        return d.value_or(TraceDatagram{});
    }
    // Uses a shorter 200 ms wait because it is called only where the expected outcome is that
    // nothing was sent.
    bool nothingArrives() { return !viewer.receive(200).has_value(); }
};

// A UDP socket on the loopback address standing in for the remote computer.
class RemoteServer {
public:
    RemoteServer()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~RemoteServer() { close(); }
    // The fd is set to -1 so a test can close early and the destructor does not close it a second
    // time.
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
    // Waits 2000 ms for one datagram and returns up to 4096 bytes of it. It returns nullopt on a
    // timeout, a poll error or a recv error.
    std::optional<std::string> receive()
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        return n < 0 ? std::nullopt : std::optional<std::string>(std::string(buffer, static_cast<size_t>(n)));
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace

// Each case adds a fixed time to g_fakeNanoseconds inside the scope: 12345000 gives "12,345" ms
// and 5000 gives "0,005" ms, with a decimal comma.
TEST_F(TraceChannel, ScopeReportsEntryAndElapsedTime)
{
    struct Case {
        int64_t nanoseconds;
        const char* shown;
    } cases[] = {{12345000, "12,345"}, {5000, "0,005"}};
    startViewer();
    ASSERT_EQ(CDebug::configure(1, "", ""), 1);
    for (const auto& c : cases) {
        int entryLine = 0;
        {
            // The scope macro sits on the next line, and the entry text has to name that line.
            entryLine = __LINE__ + 1;
            RH_TRACE_SCOPE("CRillenhofDoc::Save");
            g_fakeNanoseconds += c.nanoseconds;
        }
        const auto entry = next();
        EXPECT_EQ(entry.kind, 1);
        // Kind 1 is the entry: prefix, clock with milliseconds, the scope name, then the file and
        // line of the macro.
        EXPECT_TRUE(std::regex_match(entry.text, std::regex(R"(PID=\d+,TID=\d+,   \d\d:\d\d:\d\d,\d{3}  )"
                                                            R"(Konstruktor der Klasse CSignal \(CRillenhofDoc::Save\)  )"
                                                            R"(\(Datei: trace_channel_test\.cpp, Zeile: )" +
                                                            std::to_string(entryLine) + R"(\))")))
            << entry.text;
        const auto left = next();
        EXPECT_EQ(left.kind, 2);
        const std::string tail = std::string("Destruktor der Klasse CSignal (CRillenhofDoc::Save) [") + c.shown +
                                 " ms]  (Datei: trace_channel_test.cpp, Zeile: 0)";
        EXPECT_TRUE(left.text.ends_with(tail)) << left.text;
        EXPECT_TRUE(left.text.starts_with(rhtest::processPrefix())) << left.text;
    }
}

TEST_F(TraceChannel, LongTextArrivesCutTo400)
{
    startViewer();
    ASSERT_EQ(CDebug::configure(1, "", ""), 1);
    // kKindUnchanged arrives as kind 4, the kind that passes its text on without a clock, so the
    // 500 characters show up as exactly 400 after the prefix.
    CDebug::send(std::string(500, 'x'), rh::trace::kKindUnchanged, "", 0);
    const auto d = next();
    EXPECT_EQ(d.kind, 4);
    EXPECT_EQ(d.text, rhtest::processPrefix() + std::string(400, 'x'));
}

TEST_F(TraceChannel, UnknownKindIsNamedWithThePrefix)
{
    startViewer();
    ASSERT_EQ(CDebug::configure(1, "", ""), 1);
    // Kind 7 has no layout, so the text is replaced by its name and the file and line are dropped.
    CDebug::send("Inhalt", 7, "x.cpp", 3);
    const auto d = next();
    EXPECT_EQ(d.kind, 7);
    EXPECT_EQ(d.text, rhtest::processPrefix() + "Unbekannte Aufrufart: 7");
}

TEST_F(TraceChannel, PrefixOnlyWhileTheLineHasAtMost973Characters)
{
    startViewer();
    ASSERT_EQ(CDebug::configure(1, "", ""), 1);
    // Layout 3: 12 (time) + 2 + 400 (text) + 10 + file + 9 + 1 (line) + 1 characters.
    CDebug::send(std::string(400, 't'), rh::trace::kKindMessage, std::string(538, 'f'), 1);
    // The sum is 12+2+400+10+538+9+1+1 = 973 characters, which still gets the prefix; one more
    // file character makes 974, which is sent without it.
    EXPECT_TRUE(next().text.starts_with("PID="));
    CDebug::send(std::string(400, 't'), rh::trace::kKindMessage, std::string(539, 'f'), 1);
    const auto unprefixed = next();
    EXPECT_FALSE(unprefixed.text.starts_with("PID="));
    EXPECT_EQ(unprefixed.text.size(), 974u);
}

TEST_F(TraceChannel, MessagesCarryTheirLevelInTheKind)
{
    startViewer();
    ASSERT_EQ(CDebug::configure(1, "", ""), 1);
    const int line = __LINE__ + 1;
    // Level 4 is sent with kind 0x303, and the printf-style arguments are filled in before
    // sending.
    RH_TRACE(4, "CQuickSort: %d Sortloops", 17);
    const auto d = next();
    EXPECT_EQ(d.kind, 0x303);
    EXPECT_TRUE(d.text.ends_with("  CQuickSort: 17 Sortloops  (Datei: trace_channel_test.cpp, Zeile: " +
                                 std::to_string(line) + ")"))
        << d.text;

    // Levels 0 and 9 send nothing, so the 200 ms wait stays empty.
    RH_TRACE(0, "Stufe 0 wird nicht gesendet");
    RH_TRACE(9, "Stufe 9 auch nicht");
    EXPECT_TRUE(nothingArrives());
}

TEST_F(TraceChannel, TracingOffSendsNothingAndMakesNoTracer)
{
    startViewer();
    // With tracing off, configure returns 0 and a scope made afterwards stays inactive.
    ASSERT_EQ(CDebug::configure(0, "", ""), 0);
    CMySignal scope("CUtil::DeleteFileAndDirectory", __FILE__, __LINE__);
    EXPECT_FALSE(scope.active());
    RH_TRACE(1, "aus");
    EXPECT_TRUE(nothingArrives());
}

TEST_F(TraceChannel, ViewerStartedLaterIsFoundAtTheNextScope)
{
    // Returns 0 because no viewer is bound yet, but tracing stays on. The scope after startViewer
    // finds the new socket without configure being called again.
    EXPECT_EQ(CDebug::configure(1, "", ""), 0);
    {
        CMySignal before("Vorher", __FILE__, __LINE__);
        EXPECT_TRUE(before.active()); // tracing is on, there is only no one to tell
    }
    startViewer();
    {
        RH_TRACE_SCOPE("Nachher");
    }
    EXPECT_NE(next().text.find("Konstruktor der Klasse CSignal (Nachher)"), std::string::npos);
    EXPECT_NE(next().text.find("Destruktor der Klasse CSignal (Nachher)"), std::string::npos);
}

TEST_F(TraceChannel, ViewerThatWentAwayIsNoError)
{
    auto first = std::make_unique<TraceReceiver>();
    std::string error;
    ASSERT_TRUE(first->bind(socketPath(), error)) << error;
    ASSERT_EQ(CDebug::configure(1, "", ""), 1);
    // The receiver is destroyed before the send, so that datagram reaches nobody. Tracing has to
    // carry on, and traces sent after a new bind arrive.
    first.reset();
    CDebug::send("ins Leere", rh::trace::kKindUnchanged, "", 0);
    startViewer(); // a new viewer replaces the old one's socket
    RH_TRACE(1, "wieder da");
    EXPECT_NE(next().text.find("wieder da"), std::string::npos);
}

TEST_F(TraceChannel, RemoteComputerGetsNumberedLinesWithIdentityAndKind)
{
    startViewer();
    RemoteServer server;
    ASSERT_EQ(CDebug::configure(1, server.address(), "Testrechner"), 1);
    CDebug::send("eins", rh::trace::kKindUnchanged, "", 0);
    CDebug::send("zwei", rh::trace::kKindUnchanged, "", 0);

    const auto a = server.receive();
    const auto b = server.receive();
    ASSERT_TRUE(a && b);
    // The remote line is "number,identity,kind,text" followed by a NUL. kKindUnchanged appears as
    // kind 4, and the two sends carry consecutive numbers.
    const std::regex line(R"((\d+),Testrechner,4,(PID=\d+,TID=\d+,   \w+)\0)");
    std::smatch ma, mb;
    ASSERT_TRUE(std::regex_match(*a, ma, line)) << *a;
    ASSERT_TRUE(std::regex_match(*b, mb, line)) << *b;
    EXPECT_EQ(std::stol(mb[1]), std::stol(ma[1]) + 1);
    // The viewer gets the same finished texts.
    EXPECT_EQ(next().text, ma[2].str());
    EXPECT_EQ(next().text, mb[2].str());
}

TEST_F(TraceChannel, RemoteThatCannotBeOpenedIsReportedOnceAndSwitchedOff)
{
    startViewer();
    std::vector<std::string> reports;
    const auto old = CDebug::setFailureReporter([&](const std::string& t) { reports.push_back(t); });
    // Port 99999 is beyond the 16-bit port range, so opening the remote fails. The reporter is
    // swapped for one that collects texts and restored afterwards; three sends give one report,
    // and the viewer still gets all three lines.
    ASSERT_EQ(CDebug::configure(1, "127.0.0.1:99999", "x"), 1);
    for (int i = 0; i < 3; ++i)
        CDebug::send("Zeile", rh::trace::kKindUnchanged, "", 0);
    CDebug::setFailureReporter(old);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].starts_with("RemoteComputer = 127.0.0.1:99999\n\nCreateFile - Fehler = ")) << reports[0];
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(next().text.ends_with("Zeile")); // the viewer goes on
}

TEST_F(TraceChannel, RemoteThatRefusesIsReportedOnceAndSwitchedOff)
{
    RemoteServer server;
    const std::string address = server.address();
    // Closing the socket leaves a known port where nobody receives. The refusal is reported once,
    // as a WriteFile error, and the remote computer is dropped after it.
    server.close(); // nobody listens there any more
    std::vector<std::string> reports;
    const auto old = CDebug::setFailureReporter([&](const std::string& t) { reports.push_back(t); });
    ASSERT_EQ(CDebug::configure(1, address, "x"), 1);
    // The refusal comes back for the line after the one that found nobody.
    for (int i = 0; i < 5; ++i)
        CDebug::send("Zeile", rh::trace::kKindUnchanged, "", 0);
    CDebug::setFailureReporter(old);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].starts_with("RemoteComputer = " + address + "\n\nWriteFile - Fehler = ")) << reports[0];
    // No viewer and no remote computer any more: nothing to trace to.
    EXPECT_EQ(CDebug::reconfigure(), 0);
}
