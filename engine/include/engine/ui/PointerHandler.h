// The pointer contract between the EventSystem and the components that react to it.
// A component that wants presses derives from PointerHandler, one that wants drags from
// DragHandler, one that wants the wheel from ScrollHandler. The event system hands each event
// to the nearest active and enabled handler of the right kind on the hit node or above it, so
// a label on a button presses the button and a drag that starts on a list item moves the list.
// Positions are design coordinates (0, 0 top left, y down, canvas units).
#pragma once
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace engine::ui {

struct PointerEvent {
    Vec2 position{};       // where the pointer is now
    Vec2 pressPosition{};  // where it went down
    Vec2 delta{};          // movement since the previous event of this press
    int pointerId = 0;
    float wheel = 0;      // wheel steps, positive away from the user
    Node* hit = nullptr;  // the node the ray stopped on (may be a child of the handler's node)
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) { (void)e; }
    virtual void onPointerUp(const PointerEvent& e) { (void)e; }
    // A press and a release on the same handler, without a drag in between.
    virtual void onPointerClick(const PointerEvent& e) { (void)e; }
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& e) = 0;
    virtual void onDrag(const PointerEvent& e) = 0;
    virtual void onEndDrag(const PointerEvent& e) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(const PointerEvent& e) = 0;
};

}  // namespace engine::ui
