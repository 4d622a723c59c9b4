#pragma once
// A stand-in for the encoder: a shell script that records its arguments and the times it
// started and ended, reads its standard input to the end, and then does what the test asks
// (writes a given file as its output, writes garbage, or hangs, even ignoring SIGTERM).
// The job index is passed as the value of "--tt" so the script can name its records.
#include "support/TempDir.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rhtest {

enum class FakeMode { CopyFile, Garbage, Hang, IgnoreTerm };

class FakeEncoder {
public:
    // `fixture`: the file CopyFile writes as the output; `seconds` it waits before.
    FakeEncoder(const TempDir& dir, FakeMode mode, const std::string& fixture = {}, double seconds = 0.2)
        : m_log(dir.file("fake-log"))
    {
        std::filesystem::create_directories(m_log);
        std::string work;
        switch (mode) {
        case FakeMode::CopyFile:
            work = "sleep " + std::to_string(seconds) + "\ncat '" + fixture + "' > \"$last\"\n";
            break;
        case FakeMode::Garbage:
            work = "echo 'kein Audio' > \"$last\"\n";
            break;
        case FakeMode::Hang:
            work = "echo teil > \"$last\"\nexec sleep 60\n";
            break;
        case FakeMode::IgnoreTerm:
            work = "trap '' TERM\necho teil > \"$last\"\nwhile :; do sleep 0.1; done\n";
            break;
        }
        m_path = dir.write("fake-lame",
                           "#!/bin/sh\n"
                           "log='" + m_log + "'\n"
                           "for last; do :; done\n"
                           "idx=''; prev=''\n"
                           "for a; do if [ \"$prev\" = --tt ]; then idx=\"$a\"; fi; prev=\"$a\"; done\n"
                           "echo \"start $idx $$ $(date +%s%N)\" >> \"$log/events\"\n"
                           "printf '%s\\n' \"$@\" > \"$log/argv.$idx\"\n"
                           "printf '%s\\n' \"$LC_ALL\" > \"$log/locale.$idx\"\n"
                           "cat > /dev/null\n"
                           + work +
                           "echo \"end $idx $$ $(date +%s%N)\" >> \"$log/events\"\n");
        ::chmod(m_path.c_str(), 0755);
    }

    const std::string& path() const { return m_path; }

    struct Event {
        bool start = false;
        int index = -1;
        long long pid = 0;
        long long nanoseconds = 0;
    };
    // The recorded starts and ends, in time order.
    std::vector<Event> events() const
    {
        std::vector<Event> all;
        std::istringstream in(readFile(m_log + "/events"));
        std::string kind;
        Event e;
        while (in >> kind >> e.index >> e.pid >> e.nanoseconds) {
            e.start = kind == "start";
            all.push_back(e);
        }
        std::stable_sort(all.begin(), all.end(),
                         [](const Event& a, const Event& b) { return a.nanoseconds < b.nanoseconds; });
        return all;
    }
    std::vector<Event> starts() const
    {
        std::vector<Event> s;
        for (const Event& e : events())
            if (e.start)
                s.push_back(e);
        return s;
    }
    // The arguments the run with that index got, one per element.
    std::vector<std::string> argv(int index) const
    {
        std::vector<std::string> lines;
        std::istringstream in(readFile(m_log + "/argv." + std::to_string(index)));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::string locale(int index) const { return readFile(m_log + "/locale." + std::to_string(index)); }

    // Whether a process of the group `group` still runs (zombies waiting for the system to
    // collect them do not count).
    static bool groupRuns(long long group)
    {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string stat = readFile(entry.path().string() + "/stat");
            const size_t close = stat.rfind(')');
            if (close == std::string::npos)
                continue;
            std::istringstream fields(stat.substr(close + 2));
            char state = 0;
            long long parent = 0, pgrp = 0;
            fields >> state >> parent >> pgrp;
            if (pgrp == group && state != 'Z' && state != 'X')
                return true;
        }
        return false;
    }

private:
    std::string m_log;
    std::string m_path;
};

} // namespace rhtest
