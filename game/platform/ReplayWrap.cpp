/*
 * Drives the screen recorder and keeps one shared record of the last finished file and its player.
 * Prepare and Start answer their callback before returning; Stop and ShowWindow answer at once
 * when there is nothing to wait for and otherwise hand the callback to a ReplayBase. A good Stop
 * stores the path that ShowWindow plays and TryDiscard deletes; the next successful Start forgets
 * it.
 */
#include "platform/ReplayWrap.h"

#include <filesystem>

#include "audio/SoundManager.h"
#include "engine/Node.h"
#include "engine/Recorder.h"
#include "platform/ReplayBase.h"

namespace game {
namespace {

struct State {
    ReplayWrap::PlayerOpener player;
    std::string file;  // the last finished recording
    // Belongs to the recording, while playerWatched is the result of the latest opening alone. A
    // recording watched once and then reopened and closed early has watched true and playerWatched
    // false: ShowWindow answers false, yet TryDiscard keeps the file.
    bool watched = false;
    bool playerOpen = false;
    bool playerWatched = false;
};

State& state() {
    static State s;
    return s;
}

void waitFor(ReplayBase::Step step, UITools::BoolCallback cb) {
    engine::Node* node = engine::Node::create("ReplayBase");
    auto* wait = node->addComponent<ReplayBase>();
    // Set before Begin, which runs the first step at once and may already need the callback.
    wait->_luaFunction = std::move(cb);
    wait->Begin(step);
}

}  // namespace

void ReplayWrap::Prepare(BoolCallback cb) {
    const bool ok = engine::Recorder::prepare();
    if (cb) cb(ok);
}

void ReplayWrap::Start(BoolCallback cb) {
    const bool ok = engine::Recorder::start({}, SoundManager::GetSoundSwitch());
    // A refused start leaves the previous recording in place, still there to watch.
    if (ok) {
        // A new run's recording replaces the last one as the one to watch.
        state().file.clear();
        state().watched = false;
    }
    if (cb) cb(ok);
}

void ReplayWrap::Stop(BoolCallback cb) {
    if (engine::Recorder::state() == engine::Recorder::State::Idle) {
        // Nothing is being recorded: there is nothing to wait for.
        if (cb) cb(false);
        return;
    }
    engine::Recorder::stop();
    waitFor(ReplayBase::Step::Stop, [cb](bool ok) {
        if (ok) {
            state().file = engine::Recorder::lastFile();
            state().watched = false;
        }
        if (cb) cb(ok);
    });
}

void ReplayWrap::ShowWindow(BoolCallback cb) {
    State& s = state();
    if (!ReplayRecordAvailable() || !s.player || s.playerOpen) {
        if (cb) cb(false);
        return;
    }
    // Both flags are set before the opener runs, because it may report closing at once: set
    // afterwards, playerOpen would stay true and block later ShowWindow and TryDiscard calls.
    s.playerOpen = true;
    s.playerWatched = false;
    s.player(s.file, [](bool watched) {
        state().playerOpen = false;
        state().playerWatched = watched;
        if (watched) state().watched = true;
    });
    waitFor(ReplayBase::Step::Show, [cb](bool) {
        if (cb) cb(state().playerWatched);
    });
}

void ReplayWrap::TryDiscard() {
    State& s = state();
    if (s.file.empty() || s.watched || s.playerOpen) return;
    engine::Recorder::discard(s.file);
    s.file.clear();
}

bool ReplayWrap::RecordingOffered() {
    return engine::Recorder::offered();
}

bool ReplayWrap::CanUseReplay() {
    return engine::Recorder::prepare();
}

bool ReplayWrap::ReplayRecordAvailable() {
    // With an error code passed in, a path that cannot be checked counts as absent instead of
    // throwing.
    std::error_code ec;
    return !state().file.empty() && std::filesystem::is_regular_file(state().file, ec);
}

bool ReplayWrap::ReplayIsReplayPreparing() {
    return engine::Recorder::state() == engine::Recorder::State::Finishing;
}

int ReplayWrap::ReplayPrepareErrorLog() {
    return static_cast<int>(engine::Recorder::lastProblem());
}

std::string ReplayWrap::ProblemText(int problem) {
    switch (problem) {
        case 1:
            return "This computer has no video encoder to record with";
        case 2:
            return "The videos folder cannot be written";
        case 3:
            return "Not enough free disk space to record";
        case 4:
            return "A recording is already running";
        default:
            return {};
    }
}

int ReplayWrap::ReplayState() {
    switch (engine::Recorder::state()) {
        case engine::Recorder::State::Idle:
            return 0;
        case engine::Recorder::State::Recording:
            return 1;
        case engine::Recorder::State::Finishing:
            return 2;
    }
    return 0;
}

void ReplayWrap::SetPlayer(PlayerOpener opener) {
    state().player = std::move(opener);
}

const std::string& ReplayWrap::RecordPath() {
    return state().file;
}

bool ReplayWrap::Watched() {
    return state().watched;
}

bool ReplayWrap::PlayerOpen() {
    return state().playerOpen;
}

void ReplayWrap::Reset() {
    // The opener is moved out first, since the fresh State would drop it and ShowWindow would then
    // answer false.
    PlayerOpener keep = std::move(state().player);
    state() = State{};
    state().player = std::move(keep);
}

}  // namespace game
