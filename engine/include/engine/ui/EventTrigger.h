// EventTrigger: plain pointer callbacks on any UI node (a throw area, a press-and-hold icon).
// Down and up fire for every press that starts on the node (up even when released elsewhere);
// click fires when the release lands on the same node without a drag. Works wherever the
// event system's ray stops on the node or a child of it, so the node needs a raycast target
// (an Image) on itself or below. No lifecycle steps.
#pragma once
#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class EventTrigger : public Cloneable<EventTrigger>, public PointerHandler {
public:
    UiEvent<const PointerEvent&> onDown;
    UiEvent<const PointerEvent&> onUp;
    UiEvent<const PointerEvent&> onClick;

    void onPointerDown(const PointerEvent& e) override { onDown.invoke(e); }
    void onPointerUp(const PointerEvent& e) override { onUp.invoke(e); }
    void onPointerClick(const PointerEvent& e) override { onClick.invoke(e); }

    std::string_view typeName() const override { return "EventTrigger"; }
};

}  // namespace engine::ui
