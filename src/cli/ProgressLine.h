#pragma once
// The progress line of a long command: one line on stderr, redrawn in place, while stderr is a
// terminal (and --still was not given); nothing at all otherwise, so logs and pipes stay clean.
//
//   37/120  12,4 Dateien/s  noch 0:07  …/Album/07 Titel.mp3
//
// A command gets it through InterruptProgress (InterruptProgress.h), which every command that
// works through files already holds; a core operation reports through its ProgressPort
// (start/position/currentFile/end). Redrawn at most ten times a second; cleared at the end.
// A command that prints results while the line shows calls clearForOutput() first, so that
// its line does not start behind the progress text.
#include <chrono>
#include <string>
#include <string_view>

namespace rhcli {

class ProgressLine {
public:
    // --still: no line, even on a terminal (set once by main).
    static void setQuiet(bool quiet);
    // Erases the line of the progress that shows now, if any; it comes back with its next step.
    static void clearForOutput();
    // A line of results on stdout, after clearing the progress line.
    static void printOutputLine(const std::string& line);

    ProgressLine();
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void start(int total, std::string label);
    void position(int done);
    void currentFile(std::string_view path);
    void end();

    // The text of the line for `width` columns (without the escape sequences).
    static std::string text(int done, int total, std::string_view label, std::string_view file,
                            std::chrono::steady_clock::duration elapsed, int width);

private:
    void draw(bool force);
    void erase();

    bool m_enabled;
    bool m_running = false;
    int m_total = 0;
    int m_done = 0;
    std::string m_label;
    std::string m_file;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::time_point m_lastDraw;
};

} // namespace rhcli
