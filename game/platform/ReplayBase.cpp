/*
 * Polls one recorder operation through delayed messages to itself: runStep does the current step
 * and, while the wait is still on, books the next message. A step ends the wait by calling Finish,
 * which answers the callback. Set _luaFunction before Begin, because the first step runs inside
 * Begin and may answer there.
 */
#include "platform/ReplayBase.h"

#include "engine/Node.h"
#include "engine/Recorder.h"
#include "platform/ReplayWrap.h"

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

void ReplayBase::StartStep() {
    Finish(engine::Recorder::recording());
}

void ReplayBase::StopStep() {
    if (engine::Recorder::state() == engine::Recorder::State::Idle) Finish(engine::Recorder::lastSucceeded());
}

void ReplayBase::ShowStep() {
    if (!ReplayWrap::PlayerOpen()) Finish(true);
}

void ReplayBase::PrepareDone() {
    Finish(true);
}

void ReplayBase::Finish(bool ok) {
    // A second Finish does nothing, so the callback is answered at most once per Begin.
    if (!m_running) return;
    m_running = false;
    cancelInvoke();
    node()->destroy();
    // The callback runs from a local copy, after the member has been emptied.
    const UITools::BoolCallback answer = _luaFunction;
    _luaFunction = nullptr;
    if (answer) answer(ok);
}

}  // namespace game
