#include "engine/Recorder.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "RecorderFiles.h"
#include "VideoEncoder.h"
#include "video/VideoModule.h"
#include "engine/AppIdentity.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kModule = "recorder";
// Sound the worker has not taken yet; beyond this (a stalled worker) the oldest is dropped.
constexpr size_t kMaxPendingSeconds = 4;
// Frame deltas are floats: their sum drifts a little from the slot times it should hit.
constexpr double kSlotSlack = 0.02;

// A reusable buffer for one picture; slot is its place in the video, counted in units of 1 / fps.
struct Picture {
    int width = 0, height = 0;
    int64_t slot = 0;
    std::vector<uint8_t> bgra;
};

// One recording: the worker thread and what it shares with the main thread.
struct Session {
    std::mutex mutex;
    std::condition_variable wake;      // the worker: a picture came or the end was asked
    std::condition_variable freed;     // the main thread: a buffer came back
    std::deque<Picture*> queue;
    std::vector<Picture*> pool;
    std::vector<std::unique_ptr<Picture>> buffers;
    std::vector<int16_t> sound;        // interleaved, from the mixer's thread
    bool ending = false;
    std::atomic<bool> failed{false};
    std::atomic<bool> done{false};
    std::atomic<uint64_t> encoded{0};
    std::string partPath, finalPath;   // finalPath may change until the end (guarded by mutex)
    std::string error;                 // guarded by mutex
    bool succeeded = false;
    bool audio = true;
    int sampleRate = 44100, channels = 2;
    int maxWidth = 720, fps = 30;
    std::string encoder;
    int partLock = -1;                 // held while the part file is written (recorder_files)
    std::thread worker;
};

struct Shared {
    RecorderDef def;
    std::unique_ptr<Session> session;
    Recorder::State state = Recorder::State::Idle;
    // The recording clock.
    double elapsed = 0;
    int64_t nextSlot = 0;
    int64_t renderedFrames = 0;  // sound frames rendered for a recording no device plays
    uint64_t lastFrame = UINT64_MAX;
    RecorderStats stats;
    std::string lastFile, lastError, prepareError;
    Recorder::Problem problem = Recorder::Problem::None;
    bool lastSucceeded = false;
    std::set<std::string> logged;

    ~Shared() {
        // A program that leaves without shutdown() still must not crash on a running thread.
        if (session && session->worker.joinable()) {
            {
                std::lock_guard<std::mutex> lock(session->mutex);
                session->ending = true;
            }
            session->wake.notify_all();
            session->worker.join();
        }
    }
};

Shared& shared() {
    static Shared s;
    return s;
}

void logOnce(const std::string& text) {
    if (shared().logged.insert(text).second) log::warn(kModule, text);
}

// Ends a session's file: on failure the partial file goes at once, so a full disk gets its
// space back while the game still runs (its saves come before any video).
void endFile(Session* s, std::unique_ptr<VideoEncoder>& encoder, bool opened) {
    std::string error;
    if (!s->failed && !opened) {
        std::lock_guard<std::mutex> lock(s->mutex);
        if (s->error.empty()) s->error = "nothing was recorded";
        s->failed = true;
    }
    if (!s->failed && !encoder->finish(error)) {
        std::lock_guard<std::mutex> lock(s->mutex);
        if (s->error.empty()) s->error = error;
        s->failed = true;
    }
    std::string finalPath;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        finalPath = s->finalPath;
    }
    if (!s->failed && !recorder_files::moveInto(s->partPath, finalPath, error)) {
        std::lock_guard<std::mutex> lock(s->mutex);
        if (s->error.empty()) s->error = error;
        s->failed = true;
    }
    encoder.reset();  // closes the file before it is deleted
    std::error_code ec;
    if (s->failed) fs::remove(s->partPath, ec);
    recorder_files::unlockPart(s->partLock);
    s->succeeded = !s->failed;
    s->done = true;
    s->freed.notify_all();
}

void runWorker(Session* s) {
    auto encoder = std::make_unique<VideoEncoder>();
    bool opened = false;
    std::string error;
    auto fail = [&](const std::string& why) {
        std::lock_guard<std::mutex> lock(s->mutex);
        if (s->error.empty()) s->error = why;
        s->failed = true;
    };
    std::vector<int16_t> sound;
    for (;;) {
        Picture* p = nullptr;
        {
            std::unique_lock<std::mutex> lock(s->mutex);
            s->wake.wait(lock, [&] { return !s->queue.empty() || s->ending || s->failed; });
            // A failure (a full disk, abort()) ends the file now, not when the run ends.
            if (s->failed || s->queue.empty()) break;
            p = s->queue.front();
            s->queue.pop_front();
            sound.swap(s->sound);
            s->sound.clear();
        }
        if (!opened) {
            // The video keeps the size of its first picture, scaled to the width limit.
            const double scale = std::min(1.0, static_cast<double>(s->maxWidth) / p->width);
            VideoEncoderSettings settings;
            settings.path = s->partPath;
            settings.width = std::max(2, static_cast<int>(std::lround(p->width * scale)) & ~1);
            settings.height = std::max(2, static_cast<int>(std::lround(p->height * scale)) & ~1);
            settings.fps = s->fps;
            settings.audio = s->audio;
            settings.sampleRate = s->sampleRate;
            settings.channels = s->channels;
            settings.encoder = s->encoder;
            opened = encoder->open(settings, error);
            if (!opened) fail(error);
        }
        if (opened && !encoder->addFrame(p->bgra.data(), p->width, p->height, p->width * 4, p->slot, error))
            fail(error);
        if (opened && !s->failed && !sound.empty() &&
            !encoder->addAudio(sound.data(), static_cast<int>(sound.size() / s->channels), error))
            fail(error);
        s->encoded = encoder->framesWritten();
        sound.clear();
        {
            std::lock_guard<std::mutex> lock(s->mutex);
            s->pool.push_back(p);
        }
        s->freed.notify_all();
    }
    endFile(s, encoder, opened);
}

// Collects a finished session's outcome (main thread).
void settle() {
    Shared& st = shared();
    Session* s = st.session.get();
    if (!s || !s->done) return;
    if (s->worker.joinable()) s->worker.join();
    // A recording that failed on its own (a full disk) ends here while still Recording.
    if (st.state == Recorder::State::Recording) Audio::setMixTap({});
    st.lastSucceeded = s->succeeded;
    st.lastFile = s->succeeded ? s->finalPath : std::string();
    st.lastError = s->error;
    if (s->succeeded) {
        log::info(kModule, "recorded " + s->finalPath + " (" + std::to_string(st.stats.framesTaken) + " pictures, " +
                               std::to_string(st.stats.framesDropped) + " dropped)");
        const fs::path folder = Recorder::folder();
        if (fs::path(s->finalPath).parent_path() == folder) recorder_files::keepNewest(folder, st.def.keep);
    } else {
        log::warn(kModule, "the recording failed: " + s->error);
    }
    st.stats.framesEncoded = s->encoded;
    st.session.reset();
    st.state = Recorder::State::Idle;
}

bool checkFolder(const fs::path& folder, std::string& why) {
    std::error_code ec;
    // Assumed until proven otherwise, so the early returns need not set it; lack of space replaces
    // it and success clears it.
    shared().problem = Recorder::Problem::Folder;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        why = "cannot make the recordings folder " + folder.string();
        return false;
    }
    // Really writing a file also finds a read-only or full disk. The pid keeps two processes from
    // using the same probe.
    const fs::path probe = folder / (".probe-" + std::to_string(::getpid()));
    {
        std::ofstream out(probe, std::ios::binary);
        out << "probe";
        out.flush();
        if (!out) {
            fs::remove(probe, ec);
            why = "cannot write in the recordings folder " + folder.string();
            return false;
        }
    }
    fs::remove(probe, ec);
    struct statvfs vfs {};
    // Counts the space open to ordinary users: 262144 blocks of 4096 bytes are 1 GiB. If the query
    // itself fails, the folder is accepted.
    if (::statvfs(folder.c_str(), &vfs) == 0) {
        const uint64_t free = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
        if (free < shared().def.minFreeBytes) {
            why = "not enough free space for a recording in " + folder.string();
            shared().problem = Recorder::Problem::NoSpace;
            return false;
        }
    }
    shared().problem = Recorder::Problem::None;
    return true;
}

}  // namespace

// start() copies the width, rate, encoder and queue size, so changes to those reach the next
// recording; keep and waitWhenFull are read as they are needed.
void Recorder::configure(const RecorderDef& def) {
    shared().def = def;
}

const RecorderDef& Recorder::settings() {
    return shared().def;
}

std::string Recorder::defaultFolder() {
    const char* videos = std::getenv("XDG_VIDEOS_DIR");
    if (videos && *videos) return (fs::path(videos) / appIdentity().name).string();
    return (fs::path(paths::dataDir()) / "recordings").string();
}

std::string Recorder::folder() {
    const std::string& f = shared().def.folder;
    return f.empty() ? defaultFolder() : f;
}

bool Recorder::prepare() {
    Shared& st = shared();
    settle();
    std::string why;
    if (VideoEncoder::h264EncoderName(st.def.encoder).empty()) {
        why = "this machine has no H.264 encoder";
        st.problem = Problem::NoEncoder;
    } else if (checkFolder(folder(), why)) {
        // Only while idle, since a running session's part file may lie in this folder.
        if (st.state == State::Idle) recorder_files::removeLeftovers(folder());
        st.prepareError.clear();
        return true;
    }
    st.prepareError = why;
    logOnce(why);
    return false;
}

bool Recorder::offered() {
    return video::present();
}

bool Recorder::start(const std::string& file, bool audio) {
    Shared& st = shared();
    settle();
    if (st.state != State::Idle) {
        logOnce("a recording is already running");
        st.problem = Problem::Busy;
        return false;
    }
    std::string why;
    const fs::path target = file.empty() ? recorder_files::datedName(folder(), Clock::now()) : fs::path(file);
    if (VideoEncoder::h264EncoderName(st.def.encoder).empty()) {
        why = "this machine has no H.264 encoder";
        st.problem = Problem::NoEncoder;
    } else if (!checkFolder(target.parent_path().empty() ? fs::path(".") : target.parent_path(), why)) {}
    if (!why.empty()) {
        st.lastError = why;
        logOnce(why);
        return false;
    }
    // A run killed mid-recording left its part file where it wrote (the recordings folder or
    // a --record file's folder): the next recording there takes it away.
    recorder_files::removeLeftovers(target.parent_path().empty() ? fs::path(".") : target.parent_path());
    auto s = std::make_unique<Session>();
    s->finalPath = target.string();
    s->partPath = recorder_files::partName(target).string();
    s->partLock = recorder_files::lockPart(s->partPath, why);
    if (s->partLock < 0) {
        st.problem = Problem::Folder;
        st.lastError = why;
        logOnce(why);
        return false;
    }
    s->audio = audio;
    Audio::mixFormat(s->sampleRate, s->channels);
    s->maxWidth = std::max(2, st.def.maxWidth);
    s->fps = std::max(1, st.def.fps);
    s->encoder = st.def.encoder;
    for (int i = 0; i < std::max(1, st.def.queueFrames); ++i) {
        s->buffers.push_back(std::make_unique<Picture>());
        s->pool.push_back(s->buffers.back().get());
    }
    Session* raw = s.get();
    if (audio) {
        const size_t cap = kMaxPendingSeconds * static_cast<size_t>(raw->sampleRate * raw->channels);
        Audio::setMixTap([raw, cap](const int16_t* samples, int frames) {
            std::lock_guard<std::mutex> lock(raw->mutex);
            if (raw->ending) return;
            raw->sound.insert(raw->sound.end(), samples, samples + static_cast<size_t>(frames) * raw->channels);
            if (raw->sound.size() > cap)
                raw->sound.erase(raw->sound.begin(),
                                 raw->sound.begin() + static_cast<std::ptrdiff_t>(raw->sound.size() - cap));
        });
    }
    s->worker = std::thread(runWorker, raw);
    st.session = std::move(s);
    st.state = State::Recording;
    st.elapsed = 0;
    st.nextSlot = 0;
    st.renderedFrames = 0;
    st.lastFrame = FrameLoop::time().frame;  // the frame running now is not recorded time
    st.stats = {};
    log::info(kModule, "recording to " + st.session->finalPath);
    return true;
}

// Asks for the end without waiting, unless waitWhenFull is set. The flag changes under the lock so
// that the worker cannot miss it between its test and its sleep.
void Recorder::stop(const std::string& file) {
    Shared& st = shared();
    if (st.state != State::Recording) return;
    Audio::setMixTap({});
    Session* s = st.session.get();
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->ending = true;
        if (!file.empty()) s->finalPath = file;
    }
    s->wake.notify_all();
    st.state = State::Finishing;
    // Virtual time does not wait for real time: the file is done before the next frame, so a
    // run plays the same way however fast this machine encodes.
    if (st.def.waitWhenFull) waitFinished();
}

bool Recorder::waitFinished() {
    Shared& st = shared();
    // With waitWhenFull, stop() calls back into this method; the state is Finishing by then, so it
    // goes one level deep and the session is already gone on return.
    if (st.state == State::Recording) stop();
    if (st.session && st.session->worker.joinable()) st.session->worker.join();
    settle();
    return st.lastSucceeded;
}

void Recorder::shutdown() {
    if (shared().state != State::Idle) waitFinished();
}

void Recorder::abort() {
    Shared& st = shared();
    if (!st.session) return;
    st.session->failed = true;
    {
        std::lock_guard<std::mutex> lock(st.session->mutex);
        if (st.session->error.empty()) st.session->error = "thrown away";
    }
    st.session->wake.notify_all();
    waitFinished();
}

Recorder::State Recorder::state() {
    settle();
    return shared().state;
}

const std::string& Recorder::lastFile() {
    settle();
    return shared().lastFile;
}

bool Recorder::lastSucceeded() {
    settle();
    return shared().lastSucceeded;
}

const std::string& Recorder::lastError() {
    // Does not settle: a recording's error appears after a call that does, such as state(). It
    // hides any error from prepare().
    Shared& st = shared();
    return st.lastError.empty() ? st.prepareError : st.lastError;
}

Recorder::Problem Recorder::lastProblem() {
    return shared().problem;
}

RecorderStats Recorder::stats() {
    Shared& st = shared();
    RecorderStats out = st.stats;
    out.seconds = st.elapsed;
    if (st.session) out.framesEncoded = st.session->encoded;
    return out;
}

bool Recorder::discard(const std::string& file) {
    Shared& st = shared();
    if (file.empty()) return false;
    std::error_code ec;
    const fs::path p(file);
    // Only .mp4 files directly in the recordings folder, or the last recording wherever it is, may
    // be deleted; one in a subfolder is refused.
    const bool ours = file == st.lastFile || p.parent_path() == fs::path(folder());
    if (!ours || p.extension() != ".mp4") return false;
    const bool removed = fs::remove(p, ec);
    if (file == st.lastFile) st.lastFile.clear();
    return removed;
}

namespace {
// Where no device plays (headless runs), nothing taps a mixer thread: the sound of the frame
// just run is rendered here, on the recording's clock, so the file carries what a player would
// have heard at each moment of virtual time.
void renderSound(Shared& st) {
    Session* s = st.session.get();
    if (!s || !s->audio || Audio::audible()) return;
    const int64_t due = std::llround(st.elapsed * s->sampleRate);
    const int frames = static_cast<int>(std::max<int64_t>(0, due - st.renderedFrames));
    st.renderedFrames = due;
    if (frames == 0) return;
    std::vector<int16_t> block(static_cast<size_t>(frames) * s->channels);
    Audio::renderMix(block.data(), frames);
    std::lock_guard<std::mutex> lock(s->mutex);
    s->sound.insert(s->sound.end(), block.begin(), block.end());
}
}  // namespace

bool Recorder::frameDue() {
    Shared& st = shared();
    if (st.state != State::Recording || !st.session || st.session->failed) return false;
    const FrameTime& t = FrameLoop::time();
    if (t.frame != st.lastFrame) {
        st.lastFrame = t.frame;
        st.elapsed += t.unscaledDt;
        renderSound(st);
    }
    // Slot k covers [k, k + 1) / fps and shows the picture drawn at its end.
    return st.elapsed * st.session->fps > static_cast<double>(st.nextSlot) + kSlotSlack;
}

void Recorder::submitFrame(int width, int height, const PixelReader& read) {
    Shared& st = shared();
    if (!frameDue() || width <= 0 || height <= 0) return;
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    Session* s = st.session.get();
    // At 30 fps, one frame of 1/30 s gives 1.00 - 0.02, slot 0. After a stall with nextSlot at 3
    // and a position of 6.5, the slot is 6, and 3, 4 and 5 count as dropped.
    const int64_t slot = static_cast<int64_t>(std::floor(st.elapsed * s->fps - kSlotSlack));
    st.stats.framesDropped += static_cast<uint64_t>(std::max<int64_t>(0, slot - st.nextSlot));
    st.nextSlot = slot + 1;
    Picture* p = nullptr;
    {
        std::unique_lock<std::mutex> lock(s->mutex);
        if (s->pool.empty() && st.def.waitWhenFull)
            s->freed.wait(lock, [&] { return !s->pool.empty() || s->done; });
        if (!s->pool.empty()) {
            p = s->pool.back();
            s->pool.pop_back();
        }
    }
    // The slot was already passed above, so this picture is lost rather than tried again next
    // frame.
    if (!p) {
        ++st.stats.framesDropped;
        return;
    }
    p->width = width;
    p->height = height;
    p->slot = slot;
    p->bgra.resize(static_cast<size_t>(width) * height * 4);
    // Read without the lock: the picture is in neither queue nor pool, so no other thread touches
    // it.
    const bool ok = read(p->bgra.data());
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        if (ok) s->queue.push_back(p);
        else s->pool.push_back(p);
    }
    if (ok) {
        ++st.stats.framesTaken;
        s->wake.notify_one();
    } else {
        ++st.stats.framesDropped;
    }
    st.stats.copyMsTotal += std::chrono::duration<double, std::milli>(Clock::now() - began).count();
}

void Recorder::reset() {
    Shared& st = shared();
    // Comes first because ending the session still uses the settings and writes the last error,
    // both cleared below.
    if (st.session) abort();
    Audio::setMixTap({});
    st.def = {};
    st.stats = {};
    st.lastFile.clear();
    st.lastError.clear();
    st.prepareError.clear();
    st.lastSucceeded = false;
    st.logged.clear();
    st.elapsed = 0;
    st.nextSlot = 0;
}

}  // namespace engine
