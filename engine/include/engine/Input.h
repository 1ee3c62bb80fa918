// Input: the queue of pointer, key and text events, dispatched in the frame's Input stage.
// Devices (the SDL window, the automation runner) push events; listeners (the UI event system,
// the game's own keys) receive them in the order they were added until one consumes an event.
// Pointer positions are design coordinates of the 720 x 1280 canvas, (0, 0) at the top left.
// Keys use SDL's key names ("Escape", "Space", "Return"); "Escape" is the back key. A
// gamepad's buttons are keys too, named in Gamepad.h ("Pad A").
#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {

struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, Wheel, KeyDown, KeyUp, Text };
    Type type = Type::PointerMove;
    Vec2 position{};      // pointer events
    int pointerId = 0;    // 0 mouse / first finger
    float wheel = 0;      // wheel steps, positive away from the user
    std::string key;      // key events
    std::string text;     // text input (UTF-8)
};

class Input {
public:
    using Listener = std::function<bool(const InputEvent&)>;  // true = consumed

    static void push(InputEvent event);
    static int addListener(Listener listener);
    static void removeListener(int id);

    // Plugs dispatch() into the frame loop's Input stage.
    static void install();
    // Delivers the queued events (called by the Input stage).
    static void dispatch();

    // Frame-level state, valid after this frame's dispatch.
    static bool keyPressedThisFrame(const std::string& key);
    // Whether a name is one of the key names devices send (scripts check theirs up front).
    static bool isKeyName(const std::string& name);
    static bool pointerHeld();
    static Vec2 pointerPosition();

    static void reset();  // tests
};

}  // namespace engine
