#include "platform/ReplayWrap.h"

#include "engine/Node.h"
#include "platform/ReplayBase.h"

namespace game {
namespace {

void waitFor(ReplayBase::Step step, UITools::BoolCallback cb) {
    engine::Node* node = engine::Node::create("ReplayBase");
    auto* wait = node->addComponent<ReplayBase>();
    wait->_luaFunction = std::move(cb);
    wait->Begin(step);
}

}  // namespace

void ReplayWrap::Prepare(BoolCallback cb) {
    if (cb) cb(false);
}
void ReplayWrap::Start(BoolCallback cb) {
    if (cb) cb(false);
}
void ReplayWrap::Stop(BoolCallback cb) {
    waitFor(ReplayBase::Step::Stop, std::move(cb));
}
void ReplayWrap::ShowWindow(BoolCallback cb) {
    waitFor(ReplayBase::Step::Show, std::move(cb));
}
void ReplayWrap::TryDiscard() {}

bool ReplayWrap::CanUseReplay() {
    return false;
}
bool ReplayWrap::ReplayRecordAvailable() {
    return false;
}
bool ReplayWrap::ReplayIsReplayPreparing() {
    return false;
}
int ReplayWrap::ReplayPrepareErrorLog() {
    return 0;
}
int ReplayWrap::ReplayState() {
    return 0;
}

}  // namespace game
