// Button: a clickable UI node.
// A click (press and release on the button, no drag between) runs, when the button is
// interactable and active, first the handlers bound by the template (target node + handler
// name + optional text argument, called through the component factory) in their order, then
// the listeners added in code (onClick), in theirs. A bound handler that destroys the button
// (closing its window) ends the bound handlers; the code listeners still run. The target
// graphic (the Image on the button's node unless set) shows the state: multiplied by
// disabledColor when not interactable, by pressedColor (and showing pressedSprite, if any)
// while held.
// Needs a raycast target on its node or below; uses awake (finds the graphic) and onEnable.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Cloneable<Button>, public PointerHandler {
public:
    UiEvent<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool pressed() const { return pressed_; }

    // Template JSON: "onClick": [{"target": "path", "handler": "callRespawn", "arg": "text"}].
    void addBinding(HandlerBinding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<HandlerBinding>& bindings() const { return bindings_; }
    bool isBoundTo(std::string_view handler) const;

    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    Color disabledColor{0.6f, 0.6f, 0.6f, 1};
    Color pressedColor{0.85f, 0.85f, 0.85f, 1};
    std::string pressedSprite;  // "" keeps the normal picture while held

    // Runs the click as if the player had tapped (no-op when not interactable or inactive).
    void click();

    void awake() override;
    void onEnable() override { applyState(); }
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void remapReferences(const CloneMap& map) override;
    std::string_view typeName() const override { return "Button"; }
    static void describe(ClassInfo<Button>& c);

private:
    void setPressed(bool pressed);
    void applyState();

    bool interactable_ = true;
    bool pressed_ = false;
    std::vector<HandlerBinding> bindings_;
    Handle<Graphic> target_;
    std::string normalSprite_;  // the picture to put back after a press that swapped it
};

}  // namespace engine::ui
