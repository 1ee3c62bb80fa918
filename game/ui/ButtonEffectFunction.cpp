/*
 * Gives a button its press feedback: awake captures the resting scale and binds OnPress, which
 * starts a tween to the pressed or the resting scale.
 */
#include "ui/ButtonEffectFunction.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "ui/UITools.h"

namespace game {

void ButtonEffectFunction::describe(engine::ClassInfo<ButtonEffectFunction>& c) {
    c.property("ratio", &ButtonEffectFunction::ratio);
    c.property("time", &ButtonEffectFunction::time);
}

void ButtonEffectFunction::awake() {
    // Captured before the press binding exists, so a release returns to this scale and not to one
    // caught in mid-tween.
    rawRatio = node()->localScale();
    // The handle keeps a press that arrives after this component went away from touching it.
    engine::Handle<ButtonEffectFunction> self(this);
    UITools::setOnPress(node(), [self](bool down) {
        if (auto* me = self.get()) me->OnPress(down);
    });
}

void ButtonEffectFunction::OnPress(bool down) {
    // A node without a Button passes this check and still animates.
    if (auto* button = node()->getComponent<engine::ui::Button>(); button && !button->interactable()) return;
    const engine::Vec3 to = down ? engine::Vec3{ratio, ratio, ratio} : rawRatio;
    engine::Tween::scale(node(), to, time);
}

}  // namespace game
