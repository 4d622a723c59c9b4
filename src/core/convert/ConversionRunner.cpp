/*
 * Runs each job entry as an encoder process, optionally fed by a decoder through a pipe. start
 * launches a dispatcher thread that waits on m_slotFree until cancel, or until the job is not held
 * and fewer than job.threads workers run, then starts one worker thread per entry in order. A
 * worker opens the source, makes the output and optional log, runs the processes, polls progress
 * from the source's file offset, checks exit codes and the encoded file, writes the private frame
 * and publishes the file. The dispatcher joins every worker, closes the journal operation, then
 * sets m_done and wakes wait().
 */
#include "core/convert/ConversionRunner.h"

#include "core/audio/ReaderPool.h"
#include "core/tagwrite/PrivateFrameWrite.h"

#include "core/base/PathText.h"
#include "core/catalogue/FileErrorText.h"
#include "core/convert/DecoderCommand.h"
#include "core/convert/EncodedOutput.h"
#include "core/convert/EncoderArguments.h"
#include "core/convert/EncoderProcess.h"
#include "core/fileops/SafeFileOps.h"
#include "core/journal/JournalOperation.h"

#include <optional>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {

namespace {

// Owns one file descriptor and closes it when destroyed or reset; out() hands the field to a call
// that fills it in.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int* out() { return &m_fd; }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

std::string logPathFor(const std::string& output)
{
    const SplitPath parts = SplitPath::of(output);
    // The log goes into the output's folder under the output's name with ".txt": an output
    // "Song.mp3" gets "Song.txt".
    return parts.folder() + parts.name + ".txt";
}

bool writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is retried; a write of zero bytes counts as failure, so
        // the loop cannot spin.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// How far the encoder has read its standard input, in percent.
int progressOf(int sourceFd, off_t size, bool hasPrivateData)
{
    if (size <= 0)
        return 0;
    const off_t position = ::lseek(sourceFd, 0, SEEK_CUR);
    if (position < 0)
        return 0;
    // Example: offset 3 MB of a 12 MB source gives 25. With private data the value stops at 90, so
    // 100 appears only once the frame is written and the file published.
    const int percent = static_cast<int>(std::min<off_t>(position, size) * 100 / size);
    return hasPrivateData ? std::min(percent, 90) : percent;
}

// Starts the decoder (program on the PATH and its arguments) on the source, its output into a
// new pipe whose reading end `encoderInput` receives. Nothing on success, else why not.
std::optional<std::string> startDecoder(const std::vector<std::string>& command, int sourceFd, int logFd,
                                        EncoderProcess& decoder, Descriptor& encoderInput)
{
    // Only absolute PATH folders are searched; the decoder is started by its full path.
    const std::string program = programOnPath(command.front());
    if (program.empty())
        return "Das Dekodierprogramm \"" + command.front() + "\" wurde nicht gefunden.";
    int ends[2] = {-1, -1};
    // O_CLOEXEC keeps both ends out of any other child started meanwhile, such as another worker's
    // encoder; a stray copy of the writing end would keep this encoder from seeing end of input.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return "Das Dekodierprogramm kann nicht gestartet werden: " + fileErrorText(errno);
    *encoderInput.out() = ends[0];
    // Closed on return, so the parent keeps no copy of the writing end and only the decoder's can
    // hold the pipe open.
    const Descriptor decoderOutput(ends[1]);
    const std::vector<std::string> arguments(command.begin() + 1, command.end());
    if (const int code = decoder.start(program, arguments, sourceFd, logFd, decoderOutput.get()))
        return "Das Dekodierprogramm kann nicht gestartet werden: " + fileErrorText(code);
    return std::nullopt;
}

std::string exitText(int code)
{
    // A negative code stands for an end by signal.
    if (code < 0)
        return "Das Kodierprogramm wurde durch ein Signal beendet.";
    return "Das Kodierprogramm endete mit dem Fehlercode " + std::to_string(code) + ".";
}

} // namespace

RunnerOptions conversionRunnerOptions(const std::string& encoder)
{
    RunnerOptions options;
    options.encoder = encoder;
    options.writePrivateFrame = [](const std::string& path, const CPrivateTag& tag) -> std::optional<std::string> {
        // Encoders finish on several threads at once; the shared reader pool belongs to the
        // thread that made it, so each write takes a worker of its own.
        ReaderPool::Options one;
        one.workers = 1;
        ReaderPool pool(one);
        const TagWriteOutcome outcome = writePrivateFrame(path, tag.entries, pool);
        if (outcome.ok)
            return std::nullopt;
        return outcome.reason;
    };
    return options;
}

ConversionRunner::ConversionRunner(ConversionJob job, RunnerOptions options)
    : m_job(std::move(job)), m_options(std::move(options)), m_entries(new Entry[m_job.entries.size()])
{
    // Clamped here as well, so the dispatcher's limit holds whatever the job carried.
    m_job.threads = clampThreads(m_job.threads);
}

ConversionRunner::~ConversionRunner()
{
    // Cancel comes first, so the dispatcher stops waiting for a slot and the running workers stop
    // their processes; the join then waits for all of them.
    cancel();
    if (m_dispatcher.joinable())
        m_dispatcher.join();
}

void ConversionRunner::start()
{
    // Call once; the destructor joins this thread.
    m_dispatcher = std::thread([this] { dispatch(); });
}

void ConversionRunner::cancel()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a dispatcher between testing its predicate and sleeping
        // cannot miss the wakeup.
        m_cancel = true;
    }
    m_slotFree.notify_all();
}

void ConversionRunner::holdBack(bool hold)
{
    {
        std::lock_guard lock(m_mutex);
        m_held = hold;
    }
    m_slotFree.notify_all();
}

void ConversionRunner::wait()
{
    std::unique_lock lock(m_mutex);
    // Sleeps until dispatch sets m_done, which happens only after every worker has been joined.
    m_allDone.wait(lock, [this] { return m_done.load(); });
}

void ConversionRunner::dispatch()
{
    std::optional<JournalOperation> operation;
    // The journal operation spans the whole run and is closed before m_done is set.
    operation.emplace("Konvertieren");
    for (size_t i = 0; i < count(); ++i) {
        {
            std::unique_lock lock(m_mutex);
            // Sleeps while held or while job.threads entries run; cancel wakes it and ends the
            // loop, leaving the later entries Waiting.
            m_slotFree.wait(lock, [this] { return m_cancel.load() || (!m_held.load() && m_running.load() < m_job.threads); });
            if (m_cancel)
                break;
            // The slot is taken before the worker starts, so the running count cannot pass the
            // limit while threads are being created.
            ++m_running;
        }
        m_entries[i].state = EntryState::Running;
        m_workers.emplace_back([this, i] { work(i); });
    }
    for (std::thread& worker : m_workers)
        worker.join();
    operation.reset(); // the entry is complete before anyone learns that the run is
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_allDone.notify_all();
}

void ConversionRunner::work(size_t index)
{
    Entry& entry = m_entries[index];
    // convert may return at any step with whatever outcome it has filled in; the state becomes
    // Finished in every case, and only then may readers use the outcome.
    convert(index, entry.outcome);
    entry.state = EntryState::Finished;
    ++m_finished;
    // The callback runs on this worker's thread, before the slot is freed.
    if (m_options.finished)
        m_options.finished(index);
    {
        std::lock_guard lock(m_mutex);
        --m_running;
    }
    m_slotFree.notify_all();
}

void ConversionRunner::convert(size_t index, ConversionOutcome& outcome)
{
    const ConversionEntry& job = m_job.entries[index];
    Entry& entry = m_entries[index];
    // An entry whose worker starts after cancel ends here as cancelled without opening anything.
    if (m_cancel) {
        outcome.cancelled = true;
        return;
    }
    // O_NONBLOCK: opening a FIFO must not wait for a writer (nor keep a cancel from being seen).
    const Descriptor source(::open(job.source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (source.get() < 0 || ::fstat(source.get(), &st) != 0) {
        outcome.error = fileErrorText(errno);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        // Directories get EISDIR's text; FIFOs, devices and other non-regular files get
        // kErrorNotRegularFile.
        outcome.error = fileErrorText(S_ISDIR(st.st_mode) ? EISDIR : kErrorNotRegularFile);
        return;
    }
    (void)::fcntl(source.get(), F_SETFL, 0); // the encoder reads it as usual
    EncodedOutput output(job.output);
    if (!output.ok()) {
        outcome.error = output.error().text;
        return;
    }
    Descriptor log;
    if (m_job.log) {
        // A taken log name is replaced by the next free one, and outcome.log records the name
        // used.
        const FileOpResult created = createNewFile(logPathFor(job.output), OnClash::NextFreeName, *log.out());
        if (!created.ok) {
            outcome.error = "Protokolldatei: " + created.error.text;
            return;
        }
        outcome.log = created.path;
        // The first log line is the encoder's argument line; a failed write is ignored.
        writeAll(log.get(), argumentLine(job.arguments) + "\n");
    }

    std::vector<std::string> arguments = job.arguments;
    // "-" makes the encoder read standard input; it writes to the temporary path, not to the final
    // name.
    arguments.insert(arguments.end(), {"-", encoderPathArgument(output.temporaryPath())});
    // A decoder reads the source and hands the encoder WAV through a pipe; the progress is
    // still the source's offset, which the decoder moves as it reads.
    EncoderProcess decoder;
    Descriptor encoderInput;
    if (!job.decoder.empty()) {
        if (const auto problem = startDecoder(job.decoder, source.get(), log.get(), decoder, encoderInput)) {
            outcome.error = *problem;
            return;
        }
    }
    EncoderProcess encoder;
    // With a decoder the encoder reads the pipe, otherwise the source itself; either way the
    // source's offset moves, which progressOf reads.
    const int code = encoder.start(m_options.encoder, arguments, decoder.running() ? encoderInput.get() : source.get(),
                                   log.get());
    encoderInput.reset(); // the encoder holds its own copy: the decoder's end is seen
    if (code != 0) {
        // A decoder already started is stopped so it does not outlive the encoder that failed to
        // start.
        decoder.stop(m_options.stopGrace);
        outcome.error = "Das Kodierprogramm kann nicht gestartet werden: " + fileErrorText(code);
        return;
    }
    const bool privateData = job.privateTag.hasData() && m_job.type != OutputType::Wav;
    // wait returns false on timeout, so progress and cancel are checked every progressInterval.
    while (!encoder.wait(m_options.progressInterval)) {
        entry.progress = progressOf(source.get(), st.st_size, privateData);
        if (m_cancel) {
            encoder.stop(m_options.stopGrace);
            decoder.stop(m_options.stopGrace);
            outcome.cancelled = true;
            return;
        }
    }
    entry.progress = progressOf(source.get(), st.st_size, privateData);
    // An encoder that ended early leaves the decoder writing into a closed pipe, which ends it.
    if (decoder.running() && !decoder.wait(m_options.stopGrace))
        decoder.stop(m_options.stopGrace);
    // A cancel that came after the encoder ended still discards the result before anything is
    // published.
    if (m_cancel) {
        outcome.cancelled = true;
        return;
    }
    if (encoder.exitCode() != 0) {
        outcome.error = exitText(encoder.exitCode());
        return;
    }
    // Reached only after a clean encoder exit: a decoder error fails the entry even though the
    // encoder accepted its output.
    if (!job.decoder.empty() && decoder.exitCode() != 0) {
        outcome.error = "Das Dekodierprogramm \"" + job.decoder.front() + "\" meldet einen Fehler ("
                        + (decoder.exitCode() < 0 ? std::string("abgebrochen") : "Code " + std::to_string(decoder.exitCode()))
                        + ").";
        return;
    }
    // The temporary file is checked for the output type before the private frame is written into
    // it.
    if (const auto problem = encodedFileProblem(output.temporaryPath(), m_job.type)) {
        outcome.error = *problem;
        return;
    }
    std::optional<std::string> frameError;
    if (privateData && m_options.writePrivateFrame)
        frameError = m_options.writePrivateFrame(output.temporaryPath(), job.privateTag);
    // The file is published even when the private frame failed, so outcome.output is set and the
    // frame error follows with ok left false.
    if (!output.publish()) {
        outcome.error = output.error().text;
        return;
    }
    outcome.output = output.path();
    outcome.nameChanged = output.nameChanged();
    if (frameError) {
        outcome.error = "Der private Rahmen konnte nicht geschrieben werden: " + *frameError;
        return;
    }
    entry.progress = 100;
    outcome.ok = true;
}

std::vector<FailedFile> ConversionRunner::failures() const
{
    std::vector<FailedFile> failed;
    // Entries that were cancelled or never started are left out.
    for (size_t i = 0; i < count(); ++i)
        if (state(i) == EntryState::Finished && !outcome(i).ok && !outcome(i).cancelled)
            failed.push_back({m_job.entries[i].source, outcome(i).error});
    return failed;
}

int ConversionRunner::convertedCount() const
{
    int converted = 0;
    for (size_t i = 0; i < count(); ++i)
        if (state(i) == EntryState::Finished && outcome(i).ok)
            ++converted;
    return converted;
}

std::string cancelledConversionText(int converted, int total)
{
    return std::to_string(converted) + " von " + std::to_string(total) + " konvertiert, abgebrochen";
}

} // namespace rh
