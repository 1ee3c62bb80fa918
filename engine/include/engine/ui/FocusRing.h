// FocusRing: a focus for the keyboard and the gamepad, so every screen plays without a mouse.
// The arrows and a gamepad's d-pad (or left stick) move it to the nearest button that way, Tab
// and Shift+Tab through the buttons in reading order; Return, Space and the gamepad's A press
// the focused button, through the same press and release a finger makes.
// The buttons it visits are those a pointer could press now (EventSystem::pressPoint: active,
// interactable, the topmost target at their centre), so a dialog over a window keeps the focus
// among its own buttons. The ring shows from the first move until the pointer is used or its
// button can no longer be pressed (its window closed); while it is hidden, Return, Space and A
// go on to the game's own keys (a throw).
// Component: on a node with a RectTransform and an Image (the ring's picture, nine-sliced)
// under a Canvas of its own that sits over every window. Its update places the node over the
// focused button, a few units larger, and shows or hides the Image (hidden from awake on).
// One instance at a time.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace engine::ui {

class Button;

class FocusRing : public Cloneable<FocusRing> {
public:
    // How far the ring reaches past the button's edge, canvas units.
    float margin = 10;

    // A key went down (or up): true when the ring used it. Called by the EventSystem.
    static bool handleKey(const std::string& key, bool down);
    // The pointer went down: the ring hides until the next move.
    static void pointerUsed();
    // The focused button while the ring shows, else null.
    static Button* focused();
    static void reset();  // tests

    void awake() override;
    void update(float dt) override;
    std::string_view typeName() const override { return "FocusRing"; }
    // Template property: "margin".
    static void describe(ClassInfo<FocusRing>& c);
};

}  // namespace engine::ui
