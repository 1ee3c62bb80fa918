/*
 * Binds callbacks to interface objects and changes single components of transforms and rectangles.
 * Click and press bindings become listeners on a button or on the event trigger that
 * getEventListener finds or creates. The setters read the whole vector, replace what was asked and
 * write it back, so the other components keep their values; the change forms add a delta to the
 * current value and go through the matching setter.
 */
#include "ui/UITools.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UITools::setOnClick(engine::Node* object, Callback cbk) {
    if (!object || !object->alive()) return;
    if (auto* button = object->getComponent<engine::ui::Button>()) {
        setOnClick(button, std::move(cbk));
        // Leaving here keeps one binding to one listener: an object with a button gets nothing on
        // its event trigger.
        return;
    }
    // The object was found present and alive above, so getEventListener does not take its early
    // null return.
    getEventListener(object)->onClick.add([cbk](const engine::ui::PointerEvent&) { cbk(); });
}

void UITools::setOnClick(engine::ui::Button* button, Callback cbk) {
    if (!button || !button->alive()) return;
    button->onClick.add([cbk] { cbk(); });
}

void UITools::setOnPress(engine::Node* object, BoolCallback cbk) {
    auto* trigger = getEventListener(object);
    // Covers the absent or dead object, which this method does not test itself.
    if (!trigger) return;
    trigger->onDown.add([cbk](const engine::ui::PointerEvent&) { cbk(true); });
    trigger->onUp.add([cbk](const engine::ui::PointerEvent&) { cbk(false); });
}

engine::ui::EventTrigger* UITools::getEventListener(engine::Node* object) {
    if (!object || !object->alive()) return nullptr;
    if (auto* t = object->getComponent<engine::ui::EventTrigger>()) return t;
    return object->addComponent<engine::ui::EventTrigger>();
}

void UITools::setLocalPositionX(engine::Node* t, float x) {
    if (!t) return;
    engine::Vec3 p = t->localPosition();
    p.x = x;
    t->setLocalPosition(p);
}

void UITools::setLocalPositionY(engine::Node* t, float y) {
    if (!t) return;
    engine::Vec3 p = t->localPosition();
    p.y = y;
    t->setLocalPosition(p);
}

void UITools::setLocalPositionXY(engine::Node* t, float x, float y) {
    if (!t) return;
    engine::Vec3 p = t->localPosition();
    p.x = x;
    p.y = y;
    t->setLocalPosition(p);
}

void UITools::changeLocalPositionY(engine::Node* t, float dy) {
    if (!t) return;
    // Relative to the current position, so repeated calls add up: from y 40, a dy of -15 gives 25,
    // then 10.
    setLocalPositionY(t, t->localPosition().y + dy);
}

void UITools::setLocalRotationZ(engine::Node* t, float z) {
    if (!t) return;
    engine::Vec3 e = t->localEulerAngles();
    e.z = z;
    t->setLocalEulerAngles(e);
}

void UITools::setRectWidth(engine::ui::RectTransform* r, float w) {
    if (!r) return;
    engine::Vec2 s = r->sizeDelta();
    s.x = w;
    r->setSizeDelta(s);
}

void UITools::setRectHeight(engine::ui::RectTransform* r, float h) {
    if (!r) return;
    engine::Vec2 s = r->sizeDelta();
    s.y = h;
    r->setSizeDelta(s);
}

void UITools::changeRectWidth(engine::ui::RectTransform* r, float dw) {
    if (r) setRectWidth(r, r->sizeDelta().x + dw);
}

void UITools::changeRectHeight(engine::ui::RectTransform* r, float dh) {
    if (r) setRectHeight(r, r->sizeDelta().y + dh);
}

void UITools::ResetAndUpdateAnchors(engine::Node* object) {
    if (!object || !object->alive()) return;
    if (auto* r = object->getComponent<engine::ui::RectTransform>()) r->forceUpdate();
}

}  // namespace game
