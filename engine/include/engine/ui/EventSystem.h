// EventSystem: turns the Input's pointer, wheel, key and text events into UI events.
// A pointer ray stops on the topmost raycast target under it: canvases from the highest
// sortingOrder down (tree order between equals), and in each the reverse of drawing order
// (children before their node, later siblings first). Only active nodes with enabled graphics
// count, and a scroll view's content only inside its viewport; so hidden or covered buttons are
// never hit. Each event goes to the nearest handler of its kind on the hit node or above it
// (PointerHandler.h). A click is a press and a release on the same handler; once the pointer
// has moved dragThreshold units with a drag handler above the pressed node, the press becomes
// a drag of that handler (a scroll view) and no click follows. A press on anything but the
// focused InputField takes its focus away; while a field is focused, text and editing keys go
// to it; other keys go to the FocusRing (arrows, Tab, a gamepad's d-pad and A).
// Pointer events the UI used are consumed (listeners added after install() do not see them).
// Main thread only; state is static, reset() clears it (tests).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace engine::ui {

class Button;
class InputField;

class EventSystem {
public:
    static constexpr float kDragThreshold = 8;  // design units

    // Adds the Input listener (once; again after Input::reset()).
    static void install();
    static void uninstall();
    static void reset();

    // Handles one event as the Input listener does; true when the UI used it.
    static bool handle(const InputEvent& event);

    // The node whose raycast target would receive a pointer at this design point, or null.
    static Node* hitTest(Vec2 designPoint);

    static InputField* focused();
    static void setFocus(InputField* field);  // null clears; the old field gets onEndEdit

    // The design-space centre of a button a pointer could press now (active, enabled and the
    // topmost target at its centre), or nothing.
    static std::optional<Vec2> pressPoint(Button* button);

    // A button under root bound to handler (the first hittable one): its design-space centre,
    // or the reason it cannot be clicked ("no button for handler X", "button hidden",
    // "button covered").
    struct ButtonLookup {
        Button* button = nullptr;
        std::optional<Vec2> point;
        std::string error;
    };
    static ButtonLookup findButton(Node* root, std::string_view handler);
};

}  // namespace engine::ui
