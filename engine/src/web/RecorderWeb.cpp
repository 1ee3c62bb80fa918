// The web build's recorder and player, through the browser's own MediaRecorder: the canvas's
// picture stream plus the game's WebAudio output (SDL's sound node, when a sound track is asked
// for), in whichever container the browser records (WebM, else MP4).
//   - prepare() says no, as "no encoder", where the browser has no MediaRecorder or no canvas
//     stream: the game then hides its record button, as on a desktop without an H.264 encoder.
//   - stop() hands the browser's recording to the file system under folder(), which is inside
//     the saved game's folder: the browser's store (IndexedDB) keeps it with the progress. Only
//     the `keep` newest stay (at most three on the web) and together at most 64 MB.
//   - The player shows the recording in the page's own video element, over the game's player
//     window, with Share (the Web Share API with the file where the browser can, else a
//     download) and Close.
// Main thread only; the browser's answers arrive between frames.
#if __has_include("engine/Recorder.h")
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Recorder.h"
#include "engine/VideoPlayer.h"
#include "engine/web/Browser.h"

namespace engine {
namespace {

constexpr std::string_view kModule = "recorder";
constexpr int kWebKeep = 3;
constexpr std::uintmax_t kWebBytes = 64ull << 20;

struct WebRec {
    RecorderDef def;
    Recorder::State state = Recorder::State::Idle;
    Recorder::Problem problem = Recorder::Problem::None;
    std::string error;
    std::string file;      // the recording in progress
    std::string last;      // the last finished one
    bool lastOk = false;
    double startedAt = 0;
};

WebRec& rec() {
    static WebRec s;
    return s;
}

// clang-format off
// The container this browser records, "" when it cannot record the canvas.
EM_JS(char*, zw_rec_type, (), {
    var c = Module['canvas'];
    var type = '';
    if (typeof MediaRecorder !== 'undefined' && c && c.captureStream) {
        var types = ['video/webm;codecs=vp9,opus', 'video/webm;codecs=vp8,opus', 'video/webm', 'video/mp4'];
        for (var i = 0; i < types.length; i++)
            if (!MediaRecorder.isTypeSupported || MediaRecorder.isTypeSupported(types[i])) { type = types[i]; break; }
    }
    return stringToNewUTF8(type);
});

EM_JS(int, zw_rec_start, (int fps, int audio, const char* mime), {
    try {
        var stream = Module['canvas'].captureStream(fps);
        var sdl = Module['SDL2'];
        var node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
        if (audio && node && sdl.audioContext && sdl.audioContext.createMediaStreamDestination) {
            var dest = sdl.audioContext.createMediaStreamDestination();
            node.connect(dest);
            dest.stream.getAudioTracks().forEach(function(t) { stream.addTrack(t); });
            Module['zwRecAudio'] = { node: node, dest: dest };
        }
        var type = UTF8ToString(mime);
        var rec = new MediaRecorder(stream, type ? { mimeType: type } : {});
        var chunks = [];
        rec.ondataavailable = function(e) { if (e.data && e.data.size) chunks.push(e.data); };
        rec.onstop = function() {
            var a = Module['zwRecAudio'];
            if (a) { try { a.node.disconnect(a.dest); } catch (e) {} Module['zwRecAudio'] = null; }
            stream.getTracks().forEach(function(t) { t.stop(); });
            var blob = new Blob(chunks, { type: rec.mimeType || type });
            Module['zwRec'] = null;
            blob.arrayBuffer().then(function(buf) {
                var path = UTF8ToString(Module['zwRecPath']);
                try {
                    FS.writeFile(path, new Uint8Array(buf));
                    _zw_web_recording_done(1);
                } catch (e) {
                    console.warn('recorder: cannot keep the recording: ' + e);
                    _zw_web_recording_done(0);
                }
            });
        };
        rec.start(1000);
        Module['zwRec'] = rec;
        return 1;
    } catch (e) {
        console.warn('recorder: the browser would not record: ' + e);
        return 0;
    }
});

EM_JS(void, zw_rec_stop, (const char* path), {
    Module['zwRecPath'] = stringToNewUTF8(UTF8ToString(path));
    if (Module['zwRec']) Module['zwRec'].stop();
});

EM_JS(void, zw_rec_abort, (), {
    var rec = Module['zwRec'];
    if (!rec) return;
    rec.onstop = function() { rec.stream.getTracks().forEach(function(t) { t.stop(); }); };
    rec.stop();
    Module['zwRec'] = null;
});
// clang-format on

std::string recordingType() {
    char* t = zw_rec_type();
    std::string out = t ? t : "";
    free(t);
    return out;
}

std::string extension() { return recordingType().rfind("video/mp4", 0) == 0 ? ".mp4" : ".webm"; }

// The newest `keep` recordings, together within the byte budget; older ones go.
void trim(const std::string& folder, int keep) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec)) files.push_back(e.path());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.filename() > b.filename(); });
    std::uintmax_t bytes = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        bytes += fs::file_size(files[i], ec);
        if (static_cast<int>(i) >= keep || bytes > kWebBytes) fs::remove(files[i], ec);
    }
}

const std::string& noEncoder() {
    static const std::string s = "this browser cannot record the game";
    return s;
}

}  // namespace

void Recorder::configure(const RecorderDef& d) { rec().def = d; }
const RecorderDef& Recorder::settings() { return rec().def; }
std::string Recorder::defaultFolder() { return paths::dataDir() + "/recordings"; }
std::string Recorder::folder() { return rec().def.folder.empty() ? defaultFolder() : rec().def.folder; }

bool Recorder::prepare() {
    WebRec& s = rec();
    if (s.state != State::Idle) {
        s.problem = Problem::Busy;
        return false;
    }
    if (recordingType().empty()) {
        if (s.problem != Problem::NoEncoder) log::info(kModule, noEncoder());
        s.problem = Problem::NoEncoder;
        s.error = noEncoder();
        return false;
    }
    s.problem = Problem::None;
    return true;
}

bool Recorder::offered() {
    return !recordingType().empty();
}

bool Recorder::start(const std::string& file, bool audio) {
    if (!prepare()) return false;
    WebRec& s = rec();
    std::error_code ec;
    std::filesystem::create_directories(folder(), ec);
    // Named by the time, so that the names sort by age.
    const long long now = static_cast<long long>(Clock::now() * 1000);
    s.file = file.empty() ? folder() + "/rec-" + std::to_string(now) + extension() : file;
    if (!zw_rec_start(std::max(1, s.def.fps), audio ? 1 : 0, recordingType().c_str())) {
        s.problem = Problem::NoEncoder;
        s.error = noEncoder();
        return false;
    }
    s.state = State::Recording;
    return true;
}

void Recorder::stop(const std::string& file) {
    WebRec& s = rec();
    if (s.state != State::Recording) return;
    if (!file.empty()) s.file = file;
    s.state = State::Finishing;
    zw_rec_stop(s.file.c_str());
}

bool Recorder::waitFinished() { return rec().state == State::Idle && rec().lastOk; }
void Recorder::shutdown() { abort(); }

void Recorder::abort() {
    WebRec& s = rec();
    if (s.state == State::Idle) return;
    zw_rec_abort();
    s.state = State::Idle;
    s.file.clear();
}

Recorder::State Recorder::state() { return rec().state; }
const std::string& Recorder::lastFile() { return rec().last; }
bool Recorder::lastSucceeded() { return rec().lastOk; }
const std::string& Recorder::lastError() { return rec().error; }
Recorder::Problem Recorder::lastProblem() { return rec().problem; }
RecorderStats Recorder::stats() { return {}; }

bool Recorder::discard(const std::string& file) {
    const std::string dir = folder() + "/";
    if (file.rfind(dir, 0) != 0 || file.find("..") != std::string::npos) return false;
    std::error_code ec;
    const bool removed = std::filesystem::remove(file, ec);
    if (removed) web::syncStorage();
    return removed;
}

// The browser takes the canvas's pictures itself.
bool Recorder::frameDue() { return false; }
void Recorder::submitFrame(int, int, const PixelReader&) {}
void Recorder::reset() { rec() = {}; }

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void zw_web_recording_done(int ok) {
    using namespace engine;
    WebRec& s = rec();
    s.state = Recorder::State::Idle;
    s.lastOk = ok != 0;
    if (ok) {
        s.last = s.file;
        trim(Recorder::folder(), std::min(kWebKeep, std::max(1, s.def.keep)));
        web::syncStorage();  // into the browser's store with the progress
    } else {
        s.error = "the recording could not be kept";
    }
    s.file.clear();
}

}

namespace engine {

// The player: the page's video element over the game's player window (web/site/index.html).
// clang-format off
EM_JS(int, zw_play_open, (const char* path), {
    try {
        var p = UTF8ToString(path);
        var data = FS.readFile(p);
        var type = /\.mp4$/.test(p) ? 'video/mp4' : 'video/webm';
        var blob = new Blob([data], { type: type });
        if (Module['zestwickShowRecording']) Module['zestwickShowRecording'](blob, p.split('/').pop());
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, zw_play_close, (), { if (Module['zestwickHideRecording']) Module['zestwickHideRecording'](); });
EM_JS(int, zw_play_showing, (), { return Module['zestwickRecordingShown'] && Module['zestwickRecordingShown']() ? 1 : 0; });
// clang-format on

struct VideoPlayer::Impl {
    std::string name;
    bool open = false;
    long long shown = 0;
};

VideoPlayer::VideoPlayer(std::string pictureName) : impl_(std::make_unique<Impl>()) {
    impl_->name = std::move(pictureName);
}
VideoPlayer::~VideoPlayer() { close(); }
bool VideoPlayer::open(const std::string& file, std::string& error) {
    impl_->open = zw_play_open(file.c_str()) != 0;
    if (!impl_->open) error = "the recording cannot be read";
    impl_->shown = impl_->open ? 1 : 0;
    return impl_->open;
}
void VideoPlayer::close() {
    if (impl_ && impl_->open) zw_play_close();
    if (impl_) impl_->open = false;
}
void VideoPlayer::play() {}
void VideoPlayer::pause() {}
bool VideoPlayer::playing() const { return impl_->open && zw_play_showing(); }
void VideoPlayer::update(double) {}
void VideoPlayer::rewind() {}
double VideoPlayer::position() const { return 0; }
double VideoPlayer::duration() const { return 0; }
// Over once the player has closed the page's video.
bool VideoPlayer::ended() const { return !impl_->open || !zw_play_showing(); }
int VideoPlayer::width() const { return 0; }
int VideoPlayer::height() const { return 0; }
long long VideoPlayer::picturesShown() const { return impl_->shown; }
const std::string& VideoPlayer::spriteName() const { return impl_->name; }

}  // namespace engine
#endif
