/*
 * Turns parsed script commands into input events, lifecycle calls and fixed-length frames. run()
 * hands the commands in order to execute(), which queues input or changes state and, where the
 * game has to react, calls advance() to run the frames that follow. A command that fails leaves
 * its reason in `error` and ends the run with status 2. advance() steps the frames and watches
 * both the stop signal and the lifecycle's quit request. Either one raises quit_, after which
 * advance() runs no more frames and run() starts no further command.
 */
#include "HeadlessRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "AppLifecycle.h"
#include "Recording.h"
#include "engine/Automation.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"

namespace app {
namespace {
// SIGTERM, SIGINT or SIGHUP arrived (timeout, Ctrl-C, the terminal closed); the next frame ends
// the run with the quit step, so a recording is finished.
// A window gets the same through SDL's quit event; headless, nobody polls SDL, so the runner
// takes the signals itself.
std::atomic<int> g_stopSignal{0};

// Very little may be done inside a signal handler, so this one stores the number and leaves the
// quit step to advance().
void onStopSignal(int sig) { g_stopSignal = sig; }

void takeStopSignals() {
    // The empty braces zero sa_flags, so SA_RESTART is off and a blocking system call interrupted
    // by one of these signals may return EINTR.
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}
}  // namespace

int stopSignal() { return g_stopSignal; }

// `fps` must not be 0, as the frame length is its inverse; parseOptions admits 1 to 1000. The
// signal handlers installed here are process-wide and stay in place after the runner is destroyed.
HeadlessRunner::HeadlessRunner(const Options& options)
    : options_(options), frameDt_(1.0 / options.fps) {
    takeStopSignals();
}

void HeadlessRunner::frame() { engine::FrameLoop::step(static_cast<float>(frameDt_)); }

void HeadlessRunner::advance(double seconds) {
    // The target counts from the frames really run, and the loop rounds to the nearest frame: at
    // 60 fps a wait of 0.02 s runs one frame, 0.03 s runs two and 0.005 s none.
    const double target = elapsed_ + seconds;
    using Clock = std::chrono::steady_clock;
    // Half a frame of slack so that 'wait 1' at 60 fps is exactly 60 frames.
    while (elapsed_ + frameDt_ * 0.5 < target && !quit_) {
        if (g_stopSignal != 0) {
            lifecycle::quit();
            quit_ = true;
            break;
        }
        // Asked again before each frame, so pacing starts and ends with the request. The sleep is
        // measured from before the frame, so the frame's own work counts towards its 1/fps and a
        // slow frame adds no sleep.
        if (engine::automation::outsideInputPending()) {
            const auto start = Clock::now();
            frame();
            std::this_thread::sleep_until(start + std::chrono::duration<double>(frameDt_));
        } else {
            frame();
        }
        elapsed_ += frameDt_;
        // The game itself may ask to quit during a frame; that frame still counts, and the loop
        // ends after it.
        if (lifecycle::quitRequested()) quit_ = true;
    }
}

// Queues the event without running a frame. Callers follow it with advance(frameDt_), which puts a
// press and its release in different frames.
void HeadlessRunner::pointer(bool down, float x, float y) {
    engine::InputEvent e;
    e.type = down ? engine::InputEvent::Type::PointerDown : engine::InputEvent::Type::PointerUp;
    e.position = {x, y};
    engine::Input::push(e);
}

// Returns false with `error` filled on failure. Throughout, advance(frameDt_) means exactly one
// frame: half a frame is below the target of one, one and a half is not. Once quit_ is set it
// means none.
bool HeadlessRunner::execute(const ScriptCommand& c, std::string& error) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Wait: advance(c.number); return true;
        case Kind::Tap: {
            // Read once, so the release lands where the press did even if the frame between them
            // changes the point.
            const std::optional<engine::Vec2> p = engine::automation::tapPoint();
            if (!p) {
                error = "tap: nothing has set a point to tap";
                return false;
            }
            pointer(true, p->x, p->y);
            advance(frameDt_);
            pointer(false, p->x, p->y);
            advance(frameDt_);
            return true;
        }
        // The pointer stays down until a later Release, so a Wait between the two makes a long
        // press.
        case Kind::Press: pointer(true, c.x, c.y); advance(frameDt_); return true;
        case Kind::Release: pointer(false, c.x, c.y); advance(frameDt_); return true;
        case Kind::ClickAt:
            pointer(true, c.x, c.y);
            advance(frameDt_);
            pointer(false, c.x, c.y);
            advance(frameDt_);
            return true;
        case Kind::ClickHandler: {
            // Resolved before anything is queued, so a failed lookup leaves no press without a
            // release.
            const auto target = engine::automation::resolveClick(c.text, c.handler);
            if (!target.point) {
                error = "click " + scriptExcerpt(c.text) + " " + scriptExcerpt(c.handler) + ": " + target.error;
                return false;
            }
            pointer(true, target.point->x, target.point->y);
            advance(frameDt_);
            pointer(false, target.point->x, target.point->y);
            advance(frameDt_);
            return true;
        }
        case Kind::Drag: {
            // A finger's drag: down, moves over a quarter of a second, up where it ended.
            constexpr int kSteps = 15;
            pointer(true, c.x, c.y);
            advance(frameDt_);
            for (int i = 1; i <= kSteps; ++i) {
                // t runs from 1/15 to 1, so the last move reaches the end point before the
                // release: from x 100 to 400 the moves go 120, 140 and on to 400. The step count
                // is fixed, so at 30 fps the moves take half a second.
                const float t = float(i) / kSteps;
                engine::InputEvent e;
                e.type = engine::InputEvent::Type::PointerMove;
                e.position = {c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t};
                engine::Input::push(e);
                advance(frameDt_);
            }
            pointer(false, c.x2, c.y2);
            advance(frameDt_);
            return true;
        }
        case Kind::Show: {
            const std::string why = engine::automation::openWindow(c.text, c.handler);
            if (!why.empty()) {
                error = "show " + scriptExcerpt(c.text) + ": " + why;
                return false;
            }
            advance(frameDt_);
            return true;
        }
        case Kind::Type: {
            engine::InputEvent e;
            e.type = engine::InputEvent::Type::Text;
            e.text = c.text;
            engine::Input::push(e);
            advance(frameDt_);
            return true;
        }
        case Kind::Key: {
            engine::InputEvent e;
            e.type = engine::InputEvent::Type::KeyDown;
            e.key = c.text;
            engine::Input::push(e);
            // The same event is reused with its key kept; down and up are both queued before the
            // one frame that follows.
            e.type = engine::InputEvent::Type::KeyUp;
            engine::Input::push(e);
            advance(frameDt_);
            return true;
        }
        case Kind::Background: lifecycle::goBackground(); advance(frameDt_); return true;
        case Kind::Foreground: lifecycle::goForeground(); advance(frameDt_); return true;
        case Kind::Quit: lifecycle::quit(); quit_ = true; return true;
        // Runs no frame and leaves elapsed_ alone, so a later Wait still runs its full number of
        // frames.
        case Kind::Clock: engine::Clock::shift(c.number); return true;
        case Kind::Dump: {
            std::ofstream out(c.text, std::ios::binary | std::ios::trunc);
            if (!out) {
                error = "cannot write dump file '" + scriptExcerpt(c.text) + "'";
                return false;
            }
            out << buildDump() << '\n';
            return true;
        }
        case Kind::Shot: {
            const std::string failure = engine::automation::screenshot(c.text);
            if (!failure.empty()) {
                error = "shot " + scriptExcerpt(c.text) + ": " + failure;
                return false;
            }
            return true;
        }
        case Kind::RecordStart:
            // The comma expression puts the command's name before the reason already in `error`,
            // then yields false.
            if (!recording::start({}, error)) return error = "record start: " + error, false;
            return true;
        case Kind::RecordStop:
            if (!recording::stop(c.text, error)) return error = "record stop: " + error, false;
            return true;
    }
    return true;
}

// Stops at the first failing command. A run ended by a signal also returns 0; stopSignal() tells
// the two apart.
int HeadlessRunner::run(const std::vector<ScriptCommand>& script) {
    for (const ScriptCommand& c : script) {
        if (quit_) break;
        std::string error;
        if (!execute(c, error)) {
            std::fprintf(stderr, "zestwick: %s\n", ScriptError{c.line, error}.describe().c_str());
            return 2;
        }
    }
    return 0;
}

std::string buildDump() {
    nlohmann::json dump;
    dump["time"] = engine::Clock::now();
    dump["frame"] = engine::FrameLoop::time().frame;
    engine::automation::fillDump(dump);
    // The `replace` handler writes U+FFFD for invalid UTF-8, where the default handler would
    // throw. Non-ASCII text is kept unescaped.
    return dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace app
