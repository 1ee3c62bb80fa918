// ButtonEffectFunction: the press feedback of a button. When created (awake) it records the
// node's scale and binds press and release on its own node; a press shrinks the node to
// `ratio` in `time` seconds and a release grows it back to the recorded scale. A button that is
// not interactable does not react. Needs a raycast target (an Image) on its node or below.
#pragma once
#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class ButtonEffectFunction : public engine::Cloneable<ButtonEffectFunction> {
public:
    float ratio = 0.95f;
    float time = 0.05f;  // seconds
    engine::Vec3 rawRatio{1, 1, 1};

    void awake() override;
    void OnPress(bool down);

    static void describe(engine::ClassInfo<ButtonEffectFunction>& c);
};

}  // namespace game
