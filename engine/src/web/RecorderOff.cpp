// The web build records nothing: a browser tab has no encoder of ours and no folder to keep
// videos in. The recorder answers "no encoder" to every request, so the game hides its record
// button exactly as on a desktop without an H.264 encoder, and the player has nothing to play.
#if __has_include("engine/Recorder.h")
#include "engine/Recorder.h"
#include "engine/VideoPlayer.h"

#include "engine/Paths.h"

namespace engine {
namespace {
RecorderDef& def() {
    static RecorderDef d;
    return d;
}
const std::string& empty() {
    static const std::string s;
    return s;
}
const std::string& noEncoder() {
    static const std::string s = "this build has no video encoder";
    return s;
}
}  // namespace

void Recorder::configure(const RecorderDef& d) { def() = d; }
const RecorderDef& Recorder::settings() { return def(); }
std::string Recorder::defaultFolder() { return paths::dataDir() + "/recordings"; }
std::string Recorder::folder() { return def().folder.empty() ? defaultFolder() : def().folder; }
bool Recorder::prepare() { return false; }
bool Recorder::start(const std::string&, bool) { return false; }
void Recorder::stop(const std::string&) {}
bool Recorder::waitFinished() { return false; }
void Recorder::shutdown() {}
void Recorder::abort() {}
Recorder::State Recorder::state() { return State::Idle; }
const std::string& Recorder::lastFile() { return empty(); }
bool Recorder::lastSucceeded() { return false; }
const std::string& Recorder::lastError() { return noEncoder(); }
Recorder::Problem Recorder::lastProblem() { return Problem::NoEncoder; }
RecorderStats Recorder::stats() { return {}; }
bool Recorder::discard(const std::string&) { return false; }
bool Recorder::frameDue() { return false; }
void Recorder::submitFrame(int, int, const PixelReader&) {}
void Recorder::reset() { def() = {}; }

struct VideoPlayer::Impl {
    std::string name;
};

VideoPlayer::VideoPlayer(std::string pictureName) : impl_(std::make_unique<Impl>()) {
    impl_->name = std::move(pictureName);
}
VideoPlayer::~VideoPlayer() = default;
bool VideoPlayer::open(const std::string&, std::string& error) {
    error = noEncoder();
    return false;
}
void VideoPlayer::close() {}
void VideoPlayer::play() {}
void VideoPlayer::pause() {}
bool VideoPlayer::playing() const { return false; }
void VideoPlayer::update(double) {}
void VideoPlayer::rewind() {}
double VideoPlayer::position() const { return 0; }
double VideoPlayer::duration() const { return 0; }
bool VideoPlayer::ended() const { return true; }
int VideoPlayer::width() const { return 0; }
int VideoPlayer::height() const { return 0; }
long long VideoPlayer::picturesShown() const { return 0; }
const std::string& VideoPlayer::spriteName() const { return impl_->name; }

}  // namespace engine
#endif
