#include "engine/Input.h"
#include "engine/Gamepad.h"

#include <algorithm>
#include <set>
#include <vector>

#include <SDL.h>

#include "engine/FrameLoop.h"

namespace engine {
namespace {
struct State {
    std::vector<InputEvent> queue;
    std::vector<std::pair<int, Input::Listener>> listeners;
    std::set<std::string> pressedThisFrame;
    int nextId = 1;
    bool held = false;
    Vec2 position{};
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Input::push(InputEvent event) { state().queue.push_back(std::move(event)); }

int Input::addListener(Listener listener) {
    State& s = state();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    return s.nextId++;
}

void Input::removeListener(int id) {
    auto& l = state().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& p) { return p.first == id; }), l.end());
}

void Input::install() {
    FrameLoop::setStage(Stage::Input, [](const FrameTime&) { dispatch(); });
}

void Input::dispatch() {
    State& s = state();
    s.pressedThisFrame.clear();
    if (s.queue.empty()) return;
    std::vector<InputEvent> events;
    events.swap(s.queue);  // listeners may push new events; those wait for the next frame
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown: s.held = true; s.position = e.position; break;
            case InputEvent::Type::PointerUp: s.held = false; s.position = e.position; break;
            case InputEvent::Type::PointerMove: s.position = e.position; break;
            case InputEvent::Type::KeyDown: s.pressedThisFrame.insert(e.key); break;
            default: break;
        }
        // A copy: a listener may add or remove listeners while handling the event.
        auto listeners = s.listeners;
        for (auto& [id, fn] : listeners)
            if (fn && fn(e)) break;
    }
}

bool Input::keyPressedThisFrame(const std::string& key) { return state().pressedThisFrame.count(key) != 0; }

// SDL's own table of names (it needs no SDL_Init), spelt exactly as the window sends them:
// listeners compare names byte for byte, so "escape" would never reach the back key.
bool Input::isKeyName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    if (gamepad::isPadKey(name)) return true;
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    return code != SDLK_UNKNOWN && name == SDL_GetKeyName(code);
}
bool Input::pointerHeld() { return state().held; }
Vec2 Input::pointerPosition() { return state().position; }

void Input::reset() { state() = State{}; }

}  // namespace engine
