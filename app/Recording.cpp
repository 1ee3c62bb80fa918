#include "Recording.h"

#include "audio/SoundManager.h"
#include "engine/Recorder.h"

namespace app::recording {

void configure(bool headless) {
    engine::RecorderDef def = engine::Recorder::settings();
    def.waitWhenFull = headless;
    engine::Recorder::configure(def);
}

bool start(const std::string& file, std::string& error) {
    if (engine::Recorder::start(file, game::SoundManager::GetSoundSwitch())) return true;
    error = engine::Recorder::lastError();
    return false;
}

bool stop(const std::string& file, std::string& error) {
    if (!engine::Recorder::recording()) {
        error = "no recording is running";
        return false;
    }
    engine::Recorder::stop(file);
    if (engine::Recorder::waitFinished()) return true;
    error = "the recording failed: " + engine::Recorder::lastError();
    return false;
}

FinishAtExit::~FinishAtExit() {
    engine::Recorder::shutdown();
}

}  // namespace app::recording
