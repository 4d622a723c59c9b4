#include "cli/ProgressLine.h"

#include "core/base/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/ioctl.h>
#include <unistd.h>

namespace rhcli {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100); // at most ten redraws a second

bool g_quiet = false;
ProgressLine* g_shown = nullptr; // the progress whose line is on the screen now

int terminalWidth()
{
    winsize size {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

// Code points (roughly the columns) of a UTF-8 text.
size_t columns(std::string_view utf8)
{
    size_t n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The end of a path in at most `width` columns, "…" in front when something was left out:
// the file name matters more than the folders above it.
std::string shortened(std::string_view path, size_t width)
{
    const std::string text = rh::displayUtf8(path);
    if (columns(text) <= width)
        return text;
    if (width == 0)
        return {};
    size_t start = text.size();
    size_t kept = 0;
    while (start > 0 && kept + 1 < width) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            ++kept;
    }
    return "…" + text.substr(start);
}

std::string duration(double seconds)
{
    const long s = std::lround(seconds);
    char buffer[32];
    if (s >= 3600)
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld", s / 60, s % 60);
    return buffer;
}

} // namespace

void ProgressLine::setQuiet(bool quiet)
{
    g_quiet = quiet;
}

void ProgressLine::clearForOutput()
{
    if (g_shown) {
        std::fflush(stdout);
        g_shown->erase();
    }
}

void ProgressLine::printOutputLine(const std::string& line)
{
    clearForOutput();
    std::printf("%s\n", line.c_str());
}

ProgressLine::ProgressLine()
{
    const char* term = std::getenv("TERM");
    m_enabled = !g_quiet && ::isatty(STDERR_FILENO) && !(term && std::strcmp(term, "dumb") == 0);
}

ProgressLine::~ProgressLine()
{
    erase();
}

void ProgressLine::start(int total, std::string label)
{
    m_running = true;
    m_total = total;
    m_done = 0;
    m_label = std::move(label);
    m_file.clear();
    m_started = std::chrono::steady_clock::now();
    draw(true);
}

void ProgressLine::position(int done)
{
    m_done = done;
    draw(false);
}

void ProgressLine::currentFile(std::string_view path)
{
    m_file = path;
    draw(false);
}

void ProgressLine::end()
{
    m_running = false;
    erase();
}

std::string ProgressLine::text(int done, int total, std::string_view label, std::string_view file,
                               std::chrono::steady_clock::duration elapsed, int width)
{
    std::string line;
    if (!label.empty())
        line.append(label).append("  ");
    line += std::to_string(done) + "/" + std::to_string(total);
    const double seconds = std::chrono::duration<double>(elapsed).count();
    if (done > 0 && seconds > 0.0) {
        const double rate = done / seconds;
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "  %.1f Dateien/s", rate);
        line += buffer;
        if (const char* point = std::strrchr(buffer, '.')) // German decimal comma
            line[line.size() - std::strlen(point)] = ',';
        if (total > done)
            line += "  noch " + duration((total - done) / rate);
    }
    const size_t used = columns(line);
    if (!file.empty() && used + 2 < static_cast<size_t>(width))
        line += "  " + shortened(file, static_cast<size_t>(width) - used - 2);
    return line;
}

void ProgressLine::draw(bool force)
{
    if (!m_enabled || !m_running)
        return;
    const auto now = std::chrono::steady_clock::now();
    // Also after clearForOutput: a command printing many results must not make it flicker.
    if (!force && now - m_lastDraw < kRedrawInterval)
        return;
    m_lastDraw = now;
    // One column less than the terminal: a line that fills it would wrap on some terminals.
    const std::string line = text(m_done, m_total, m_label, m_file, now - m_started, terminalWidth() - 1);
    std::fprintf(stderr, "\r%s\033[K", line.c_str());
    std::fflush(stderr);
    g_shown = this;
}

void ProgressLine::erase()
{
    if (g_shown != this)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    g_shown = nullptr;
}

} // namespace rhcli
