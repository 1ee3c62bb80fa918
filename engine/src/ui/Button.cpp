#include "engine/ui/Button.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"

namespace engine::ui {
void Button::describe(ClassInfo<Button>& c) {
    c.property("interactable", &Button::setInteractable)
        .field("targetGraphic", &Button::target_)
        .field("onClick", &Button::bindings_)
        .property("disabledColor", &Button::disabledColor)
        .property("pressedColor", &Button::pressedColor)
        .property("pressedSprite", &Button::pressedSprite);
}

void Button::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) setPressed(false);
    applyState();
}

bool Button::isBoundTo(std::string_view handler) const {
    for (const HandlerBinding& b : bindings_)
        if (b.handler == handler) return true;
    return false;
}

Graphic* Button::targetGraphic() const {
    return target_.get();
}

void Button::setTargetGraphic(Graphic* graphic) {
    if (Graphic* old = targetGraphic(); old && old != graphic) old->setTint({});
    target_ = graphic;
    applyState();
}

void Button::awake() {
    if (!target_ && node())
        if (Image* image = node()->getComponent<Image>()) target_ = image;
    applyState();
}

void Button::onDisable() {
    setPressed(false);
}

void Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    // A handler may close the window holding this button; the handle notices, and the other
    // bound handlers, which belong to that window, are skipped. The listeners added in code
    // still hear the click (a button's click sound is one, and most clicks close their window):
    // the button is only released at the end of the frame, and those listeners reach what they
    // touch through handles.
    Handle<Component> self(this);
    const auto bindings = bindings_;
    for (const HandlerBinding& b : bindings) {
        b.invoke();  // logs a binding that nothing answers
        if (!self) break;
    }
    onClick.invoke();
}

void Button::onPointerDown(const PointerEvent&) {
    if (interactable_) setPressed(true);
}
void Button::onPointerUp(const PointerEvent&) {
    setPressed(false);
}
void Button::onPointerClick(const PointerEvent&) {
    click();
}

void Button::setPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    if (!pressedSprite.empty())
        if (auto* image = dynamic_cast<Image*>(targetGraphic())) {
            if (pressed) {
                normalSprite_ = image->sprite();
                image->setSprite(pressedSprite);
            } else if (image->sprite() == pressedSprite) {
                image->setSprite(normalSprite_);
            }
        }
    applyState();
}

void Button::applyState() {
    Graphic* g = targetGraphic();
    if (!g) return;
    g->setTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : Color{});
}

void Button::remapReferences(const CloneMap& map) {
    if (target_) target_ = map.mapAs<Graphic>(target_.get());
    for (HandlerBinding& b : bindings_)
        if (Node* n = b.target.getUnchecked(); n && b.target) b.target = map.map(n);
}

}  // namespace engine::ui
