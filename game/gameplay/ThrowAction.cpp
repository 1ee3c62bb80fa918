#include "gameplay/ThrowAction.h"

#include <algorithm>
#include <vector>

#include "engine/Automation.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/EventSystem.h"
#include "ui/UITools.h"

namespace game {
namespace {

const std::vector<std::string> kKeys = {"Space", "Return"};

struct State {
    Callback onThrow;
    std::vector<std::string> keys = kKeys;
    int listener = -1;
    engine::Handle<engine::Node> area;  // empty while none is attached
    engine::Vec2 point = ThrowAction::kDefaultThrowPoint;
};
State& state() {
    static State s;
    return s;
}

// A key presses only what a finger at the throw point would.
bool throwPointReachesArea() {
    const State& s = state();
    const engine::Node* area = s.area.get();
    if (!area) return true;
    for (engine::Node* n = engine::ui::EventSystem::hitTest(s.point); n; n = n->parent())
        if (n == area) return true;
    return false;
}

bool onKey(const engine::InputEvent& e) {
    const State& s = state();
    if (e.type != engine::InputEvent::Type::KeyDown) return false;
    if (std::find(s.keys.begin(), s.keys.end(), e.key) == s.keys.end()) return false;
    if (engine::ui::EventSystem::focused() || !throwPointReachesArea()) return false;
    ThrowAction::fire();
    return false;  // the key stays visible to the listeners after this one
}

}  // namespace

void ThrowAction::install(Callback onThrow) {
    State& s = state();
    s.onThrow = std::move(onThrow);
    if (s.listener >= 0) return;
    s.listener = engine::Input::addListener(onKey);
    engine::automation::setTapPoint(s.point);
}

void ThrowAction::uninstall() {
    engine::Input::removeListener(state().listener);
    state() = State{};
}

void ThrowAction::bindKey(const std::string& key) {
    State& s = state();
    if (std::find(s.keys.begin(), s.keys.end(), key) == s.keys.end()) s.keys.push_back(key);
}

void ThrowAction::attachArea(engine::Node* area, engine::Vec2 throwPoint) {
    ZW_ASSERT(area, "attachArea needs the throw area's node");
    State& s = state();
    // Bound once: an event trigger keeps every handler it is given, so attaching the same area
    // again must not make one press throw twice.
    if (s.area.get() != area) UITools::setOnPress(area, OnPress);
    s.area = engine::Handle<engine::Node>(area);
    s.point = throwPoint;
    engine::automation::setTapPoint(throwPoint);
}

void ThrowAction::detachArea(engine::Node* area) {
    State& s = state();
    if (!area || s.area.get() != area) return;
    // The tap point stays where the area was: a `tap` after the playing screen closed still
    // lands where it did while it was open.
    s.area.reset();
}

engine::Vec2 ThrowAction::throwPoint() {
    return state().point;
}

void ThrowAction::OnPress(bool down) {
    if (down) fire();
}

void ThrowAction::fire() {
    state().onThrow();
}

}  // namespace game
