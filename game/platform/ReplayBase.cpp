#include "platform/ReplayBase.h"

#include "engine/Node.h"

namespace game {
namespace {
constexpr const char* kStepMessage = "ReplayStep";
}

void ReplayBase::Begin(Step step) {
    m_step = step;
    m_running = true;
    runStep();
}

void ReplayBase::runStep() {
    if (!m_running) return;
    switch (m_step) {
        case Step::Start:
            StartStep();
            break;
        case Step::Stop:
            StopStep();
            break;
        case Step::Show:
            ShowStep();
            break;
    }
    // The step may have finished the wait.
    if (m_running) invoke(kStepMessage, kStepSeconds);
}

void ReplayBase::onMessage(const engine::Message& message) {
    if (message.name == kStepMessage) runStep();
}

void ReplayBase::PrepareDone() {
    m_running = false;
    cancelInvoke();
    node()->destroy();
    const UITools::BoolCallback answer = _luaFunction;
    _luaFunction = nullptr;
    if (answer) answer(true);
}

}  // namespace game
