// ReplayBase: waits for one screen-recorder operation to finish. It repeats its operation's
// step every 0.1 seconds of game time (the first at once) until the operation is done, then
// stops, destroys its node and answers `_luaFunction` once with the outcome (PrepareDone
// answers true). The stop step waits for the recorder to finish its file and answers whether
// the file is complete; the show step waits for the player to close; the start step has nothing
// to wait for (the recorder starts at once). Needs a node of its own (ReplayWrap makes one);
// uses invoke messages.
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
    void StartStep();
    void StopStep();
    void ShowStep();
    void PrepareDone();
    void Finish(bool ok);

    void onMessage(const engine::Message& message) override;

private:
    void runStep();
    Step m_step = Step::Stop;
    bool m_running = false;
};

}  // namespace game
