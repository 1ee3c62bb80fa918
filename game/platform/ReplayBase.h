// ReplayBase: waits for one screen-recorder operation to finish. It repeats its operation's
// step every 0.1 seconds of game time (the first at once) until the recorder says it is done
// (PrepareDone), then stops, destroys its node and answers `_luaFunction(true)` once.
// This platform has no recorder: the start, stop and show steps do nothing, so an operation
// never finishes. Needs a node of its own (ReplayWrap makes one); uses invoke messages.
#pragma once
#include <string>

#include "engine/Component.h"
#include "ui/UITools.h"

namespace game {

class ReplayBase : public engine::Cloneable<ReplayBase> {
public:
    enum class Step { Start, Stop, Show };
    static constexpr float kStepSeconds = 0.1f;

    UITools::BoolCallback _luaFunction;

    // Runs `step` now and then every kStepSeconds.
    void Begin(Step step);
    void StartStep() {}
    void StopStep() {}
    void ShowStep() {}
    void PrepareDone();

    void onMessage(const engine::Message& message) override;

private:
    void runStep();
    Step m_step = Step::Stop;
    bool m_running = false;
};

}  // namespace game
