#include "engine/ui/Button.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {
Button::HandlerInvoker& invoker() {
    static Button::HandlerInvoker fn;
    return fn;
}
}  // namespace

void Button::setHandlerInvoker(HandlerInvoker fn) { invoker() = std::move(fn); }

void Button::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) setPressed(false);
    applyState();
}

bool Button::isBoundTo(std::string_view handler) const {
    for (const Binding& b : bindings_)
        if (b.handler == handler) return true;
    return false;
}

Graphic* Button::targetGraphic() const { return dynamic_cast<Graphic*>(target_.get()); }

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

void Button::onDisable() { setPressed(false); }

void Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    // A handler may close the window holding this button; the handle notices.
    Handle<Component> self(this);
    const auto bindings = bindings_;
    for (const Binding& b : bindings) {
        Node* target = b.target.get();
        if (!target) {
            log::warn("ui", "button " + (node() ? node()->name() : std::string()) + ": handler " + b.handler +
                                " has no target node");
            continue;
        }
        const HandlerInvoker& fn = invoker();
        if (!fn || !fn(target, b.handler, b.hasArgument ? &b.argument : nullptr))
            log::warn("ui", "button " + (node() ? node()->name() : std::string()) + ": no handler " + b.handler +
                                " on " + target->name());
        if (!self) return;
    }
    onClick.invoke();
}

void Button::onPointerDown(const PointerEvent&) {
    if (interactable_) setPressed(true);
}
void Button::onPointerUp(const PointerEvent&) { setPressed(false); }
void Button::onPointerClick(const PointerEvent&) { click(); }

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
    if (Component* t = target_.getUnchecked(); t && target_) target_ = map.map(t);
    for (Binding& b : bindings_)
        if (Node* n = b.target.getUnchecked(); n && b.target) b.target = map.map(n);
}

}  // namespace engine::ui
