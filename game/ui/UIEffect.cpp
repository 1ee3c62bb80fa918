/*
 * Turns the delay into a single scheduler callback that clears playing, with startInvokeId holding
 * the pending call's id, or -1 for none.
 */
#include "ui/UIEffect.h"

#include "core/InvokeFunc.h"
#include "engine/Node.h"
#include "engine/Tween.h"

namespace game {

void UIEffect::describe(engine::ClassInfo<UIEffect>& c) {
    c.property("time", &UIEffect::time);
    c.property("delay", &UIEffect::delay);
}

void UIEffect::start() {
    if (delay <= 0) {
        playing = false;
        return;
    }
    playing = true;
    // A restart during the wait drops the earlier callback, so the delay counts again from now.
    if (startInvokeId >= 0) InvokeFunc::RemoveInvokeFunc(startInvokeId);
    engine::Handle<UIEffect> self(this);
    startInvokeId = InvokeFunc::AddInvokeFunc(delay, [self] {
        if (UIEffect* e = self.get()) {
            // Forgotten once the callback runs, so a later stop() cannot remove another caller's
            // reused id.
            e->startInvokeId = -1;
            e->playing = false;
        }
    });
}

void UIEffect::stop() {
    if (startInvokeId >= 0) {
        InvokeFunc::RemoveInvokeFunc(startInvokeId);
        startInvokeId = -1;
    }
    if (node()) engine::Tween::kill(node());
}

void UIEffect::onDestroy() {
    // Scheduler ids are reused once free, so a stale one must not outlive the component.
    if (startInvokeId >= 0) InvokeFunc::RemoveInvokeFunc(startInvokeId);
    startInvokeId = -1;
}

}  // namespace game
