/*
 * Wraps the engine's recorder for the rest of the program. Settings are handed to it before a
 * start, a start can be held back by a frame hook until a screen is ready, and stopping blocks
 * until the file is finished or has failed. Failures come back as text in the caller's error,
 * except from startRun, which prints them.
 */
#include "Recording.h"

#include <cstdio>
#include <filesystem>

#include "audio/SoundManager.h"
#include "engine/FrameLoop.h"
#include "engine/Recorder.h"
#include "gameplay/GamePlay.h"
#include "screens/MainMenuWindow.h"

namespace app::recording {

void configure(bool headless) {
    // Starting from the current settings changes this one field and keeps the rest.
    engine::RecorderDef def = engine::Recorder::settings();
    def.waitWhenFull = headless;
    engine::Recorder::configure(def);
}

bool start(const std::string& file, std::string& error) {
    // The sound switch is read once, here, so it must already be set when a recording starts.
    if (engine::Recorder::start(file, game::SoundManager::GetSoundSwitch())) return true;
    error = engine::Recorder::lastError();
    return false;
}

void startRun(const std::string& file, bool fromMenu) {
    auto begin = [file] {
        std::string why;
        if (!start(file, why)) std::fprintf(stderr, "zestwick: --record %s: %s\n", file.c_str(), why.c_str());
    };
    if (!fromMenu) {
        begin();
        return;
    }
    // Checked after each frame's update: the next frame drawn is the first one recorded.
    static int hook = 0;
    // A second call while the first still waits replaces its hook, so just one recording begins.
    if (hook != 0) engine::FrameLoop::remove(hook);
    hook = engine::FrameLoop::addAfter(engine::Stage::Update, [begin](const engine::FrameTime&) {
        const auto* menu = game::MainMenuWindow::Instance.get();
        const auto* gp = game::GamePlay::Instance;
        if (!(menu && menu->loaded) && !(gp && gp->level != 0)) return;
        // The hook removes itself before starting, so a refused start is reported once and not
        // tried again after every frame.
        engine::FrameLoop::remove(hook);
        hook = 0;
        begin();
    });
}

bool stop(const std::string& file, std::string& error) {
    if (!engine::Recorder::recording()) {
        error = "no recording is running";
        return false;
    }
    engine::Recorder::stop(file);
    // Recorder::stop alone doesn't tell whether the file was completed; that is known after this
    // wait.
    if (engine::Recorder::waitFinished()) return true;
    error = "the recording failed: " + engine::Recorder::lastError();
    return false;
}

bool startInto(const std::string& folder, const std::string& name, int maxWidth, std::string& error) {
    engine::RecorderDef def = engine::Recorder::settings();
    def.folder = folder;
    def.maxWidth = maxWidth;
    def.waitWhenFull = true;
    engine::Recorder::configure(def);
    return start((std::filesystem::path(folder) / name).string(), error);
}

std::string finish(std::string& error) {
    if (!engine::Recorder::recording()) return {};
    // The empty name leaves the recorder to name the file, hence the question to lastFile
    // afterwards.
    if (stop({}, error)) return engine::Recorder::lastFile();
    return {};
}

FinishAtExit::~FinishAtExit() {
    engine::Recorder::shutdown();
}

}  // namespace app::recording
