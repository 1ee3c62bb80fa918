/*
 * Turns SDL game controller events into key events for Input, so listeners see a pad's buttons and
 * left stick as keys. After start() has brought up SDL's controller support, handle() takes the
 * events: an added device is opened and kept under its instance id, buttons are looked up in
 * kButtons, and stick motion goes through stickAxis(), which remembers for each pad the side it
 * holds. stop() closes what is open and empties the map.
 */
#include "engine/Gamepad.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "GamepadEvents.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace engine::gamepad {
namespace {

constexpr std::string_view kModule = "gamepad";
// The left stick as a d-pad: past half way it presses, under a third it lets go.
constexpr int kStickPress = 16384, kStickRelease = 10923;

// One row ties a script name to a key and an SDL button, so padKey() and handle() give the same
// key for the same button.
struct Button {
    const char* script;  // the name a script's `pad` command uses
    const char* key;     // the key listeners see
    SDL_GameControllerButton sdl;
};
constexpr std::array<Button, 10> kButtons{{
    {"a", kA, SDL_CONTROLLER_BUTTON_A},
    {"b", "Escape", SDL_CONTROLLER_BUTTON_B},
    {"x", "Pad X", SDL_CONTROLLER_BUTTON_X},
    {"y", "Pad Y", SDL_CONTROLLER_BUTTON_Y},
    {"start", kStart, SDL_CONTROLLER_BUTTON_START},
    {"back", "Pad Back", SDL_CONTROLLER_BUTTON_BACK},
    {"dpad-up", kUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpad-down", kDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpad-left", kLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpad-right", kRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
}};

struct Pad {
    SDL_GameController* controller = nullptr;
    // Kept per pad and per axis, so a release goes to the key this stick pressed, and one pad's
    // motion does not alter another's state.
    int stickX = 0, stickY = 0;  // -1, 0, 1: which way the stick holds the d-pad
};

bool g_started = false;
// Keyed by joystick instance id, which SDL does not reuse for a device plugged in again, unlike
// the device index.
std::map<SDL_JoystickID, Pad>& pads() {
    static std::map<SDL_JoystickID, Pad> p;
    return p;
}

void pushKey(const char* key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    Input::push(std::move(e));
}

// One axis of the stick: presses and lets go of the d-pad key of its side.
void stickAxis(int& held, int value, const char* negative, const char* positive) {
    // Between the two thresholds the old state stands, so a stick trembling near one of them does
    // not press and release in turn. From rest, 12000 presses nothing; after 17000 has pressed,
    // 12000 still holds and 10000 lets go.
    int now = held;
    if (value <= -kStickPress) now = -1;
    else if (value >= kStickPress) now = 1;
    else if (std::abs(value) < kStickRelease) now = 0;
    // Motion events come in streams; only a change of side sends keys.
    if (now == held) return;
    // The old side goes up before the new one goes down, so a flick from -20000 to 20000 never has
    // both keys held by this axis.
    if (held != 0) pushKey(held < 0 ? negative : positive, false);
    if (now != 0) pushKey(now < 0 ? negative : positive, true);
    held = now;
}
}  // namespace

// An unknown name gives an empty string.
std::string padKey(std::string_view name) {
    for (const Button& b : kButtons)
        if (name == b.script) return b.key;
    return {};
}

const std::vector<std::string>& padNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Button& b : kButtons) out.emplace_back(b.script);
        return out;
    }();
    return names;
}

// True only for table keys that begin with "Pad ", such as "Pad X". "Escape" gives false although
// the B button sends it, because a keyboard has that key too.
bool isPadKey(std::string_view key) {
    return std::any_of(kButtons.begin(), kButtons.end(),
                       [&](const Button& b) { return key == b.key && key.rfind("Pad ", 0) == 0; });
}

int connected() { return static_cast<int>(pads().size()); }

void start() {
    if (g_started) return;
    // On failure g_started stays false, so a later start() tries again and stop() does nothing.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::info(kModule, std::string("no game controller support: ") + SDL_GetError());
        return;
    }
    g_started = true;
}

void stop() {
    if (!g_started) return;
    // The controllers are closed while the subsystem that owns them is still up.
    for (auto& [id, pad] : pads()) SDL_GameControllerClose(pad.controller);
    pads().clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    g_started = false;
}

// True means the event was of a controller kind listed here, even when nothing came of it, such as
// a button outside the table; false marks an event of another kind.
bool handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);
            if (!c) {
                log::warn(kModule, std::string("cannot open a game controller: ") + SDL_GetError());
                return true;
            }
            // In the added event "which" is a device index, but in the removed and motion events
            // it is the instance id, so the id is fetched here for the map.
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            // SDL counts opens of the same controller, so the close gives back just this extra one
            // and the stored pointer stays usable.
            if (pads().count(id)) {
                SDL_GameControllerClose(c);  // already open (present at the start and announced)
                return true;
            }
            pads()[id].controller = c;
            const char* name = SDL_GameControllerName(c);
            log::info(kModule, std::string("connected: ") + (name ? name : "a game controller"));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads().find(ev.cdevice.which);
            if (it == pads().end()) return true;
            // Whatever it held down is let go, so no key stays pressed.
            stickAxis(it->second.stickX, 0, kLeft, kRight);
            stickAxis(it->second.stickY, 0, kUp, kDown);
            SDL_GameControllerClose(it->second.controller);
            pads().erase(it);
            log::info(kModule, "a game controller was disconnected");
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            for (const Button& b : kButtons)
                if (b.sdl == ev.cbutton.button) pushKey(b.key, ev.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads().find(ev.caxis.which);
            if (it == pads().end()) return true;
            // SDL's vertical axis grows downwards, so for the Y axis the negative side is kUp.
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickAxis(it->second.stickX, ev.caxis.value, kLeft, kRight);
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickAxis(it->second.stickY, ev.caxis.value, kUp, kDown);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine::gamepad
