// Converting generated WAVs to MP3 with the batch runner against LAME run by hand in a shell
// loop, in the same run:
//   loop       — `for f in ...; do lame OPTIONS - out < f; done` in /bin/sh (one at a time)
//   runner N   — rh::ConversionRunner with N encoders at once (N = 1, 2, 4), same options
// Printed: seconds (best of the rounds), the speed-up of each runner against the loop, and the
// runner's own cost per job (runner with 1 thread minus the loop, divided by the job count).
// Usage: rillenhof_convert_bench [FILES] [SECONDS] [ROUNDS]   (default 40 10 2; files under /tmp)
#include "core/convert/ConversionRunner.h"
#include "core/convert/EncoderArguments.h"
#include "core/convert/EncoderProgram.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void put16(std::string& out, int v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A 44.1 kHz 16-bit stereo WAV: a sweep on the left, a chord on the right, different per file.
void writeWav(const std::string& path, double seconds, int seed)
{
    const uint32_t frames = static_cast<uint32_t>(seconds * 44100);
    std::string data;
    data.reserve(frames * 4 + 44);
    data += "RIFF";
    put32(data, 36 + frames * 4);
    data += "WAVEfmt ";
    put32(data, 16);
    put16(data, 1);
    put16(data, 2);
    put32(data, 44100);
    put32(data, 44100 * 4);
    put16(data, 4);
    put16(data, 16);
    data += "data";
    put32(data, frames * 4);
    double phase = 0;
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = i / 44100.0;
        phase += 2 * M_PI * (200 + 40 * seed + 3000 * t / seconds) / 44100.0;
        put16(data, static_cast<int>(12000 * std::sin(phase)));
        put16(data, static_cast<int>(6000 * (std::sin(2 * M_PI * 261.6 * t) + std::sin(2 * M_PI * 329.6 * t))));
    }
    std::ofstream(path, std::ios::binary) << data;
}

int runShell(const std::string& script)
{
    const char* argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const std::string& s)
{
    return "'" + s + "'";
}

void clearFolder(const fs::path& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
}

} // namespace

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::atoi(argv[1]) : 40;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 2;
    const rh::EncoderProgram lame = rh::findEncoderProgram();
    if (lame.path.empty()) {
        std::fprintf(stderr, "%s\n", lame.error.c_str());
        return 1;
    }
    const fs::path root = fs::temp_directory_path() / ("rillenhof-convert-bench-" + std::to_string(::getpid()));
    const fs::path in = root / "wav", out = root / "mp3";
    fs::create_directories(in);
    std::vector<std::string> sources;
    for (int i = 0; i < files; ++i) {
        sources.push_back((in / ("lied" + std::to_string(i) + ".wav")).string());
        writeWav(sources.back(), seconds, i);
    }
    rh::EncoderSettings settings; // the dialog's defaults: ABR 128, "Standard"
    settings.outputDirectory = out.string();
    const std::vector<std::string> options = rh::encoderArguments(settings, rh::SourceKind::Wav, {});

    std::string loop = "for f in";
    for (const std::string& s : sources)
        loop += " " + quoted(s);
    loop += "; do LC_ALL=C.UTF-8 " + quoted(lame.path);
    for (const std::string& o : options)
        loop += " " + quoted(o);
    loop += " - \"" + out.string() + "/$(basename \"$f\" .wav).MP3\" < \"$f\" 2>/dev/null || exit 1; done";

    const std::vector<int> threadCounts {1, 2, 4};
    double loopBest = 1e9;
    std::vector<double> runnerBest(threadCounts.size(), 1e9);
    for (int round = 0; round < rounds; ++round) {
        clearFolder(out);
        const auto start = Clock::now();
        if (runShell(loop) != 0) {
            std::fprintf(stderr, "the shell loop failed\n");
            return 1;
        }
        loopBest = std::min(loopBest, secondsSince(start));
        for (size_t t = 0; t < threadCounts.size(); ++t) {
            clearFolder(out);
            rh::ConversionJob job;
            job.threads = threadCounts[t];
            for (const std::string& s : sources)
                job.entries.push_back({s, rh::plannedOutputPath(out.string(), s, rh::OutputType::Bitrate), options, {}});
            const auto begin = Clock::now();
            rh::ConversionRunner runner(std::move(job), rh::conversionRunnerOptions(lame.path));
            runner.start();
            runner.wait();
            const double took = secondsSince(begin);
            if (!runner.failures().empty()) {
                std::fprintf(stderr, "%s: %s\n", runner.failures()[0].path.c_str(), runner.failures()[0].reason.c_str());
                return 1;
            }
            runnerBest[t] = std::min(runnerBest[t], took);
        }
    }
    fs::remove_all(root);

    const unsigned cores = std::thread::hardware_concurrency();
    std::printf("%d WAV files of %.0f s to MP3 (%s), %u cores, best of %d rounds\n", files, seconds,
                rh::argumentLine(options).c_str(), cores, rounds);
    std::printf("%-22s %10s %12s\n", "", "seconds", "loop / this");
    std::printf("%-22s %10.2f %12.2f\n", "lame in a shell loop", loopBest, 1.0);
    for (size_t t = 0; t < threadCounts.size(); ++t)
        std::printf("runner, %d thread%-6s %10.2f %12.2f\n", threadCounts[t], threadCounts[t] == 1 ? "" : "s",
                    runnerBest[t], loopBest / runnerBest[t]);
    std::printf("runner overhead per job (1 thread against the loop): %.1f ms\n",
                (runnerBest[0] - loopBest) * 1000.0 / files);
    return 0;
}
