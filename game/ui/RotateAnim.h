// RotateAnim: an endless turn of its node for icons and light rays, built on UIEffect.
//   spin  (step 0, outDegree 0): a full turn in `time` seconds, then `delay` seconds of rest;
//   swing (step 0, outDegree != 0): out by half the width, across, and back, in 2 x `time`;
//   step  (step != 0): a jump of `step` degrees every time x step / 360 seconds.
// `clockwise` picks the direction. The loop is built once per start(), on the first frame the
// effect is ready; stop() puts the node back at its creation angle. Uses awake (records the
// angle), start, update and onDestroy (kills the loop).
#pragma once
#include "engine/Sequence.h"
#include "ui/UIEffect.h"

namespace game {

class RotateAnim : public engine::Cloneable<RotateAnim, UIEffect> {
public:
    bool clockwise = true;
    float outDegree = 0;  // degrees
    float step = 0;       // degrees
    float oldRotate = 0;  // degrees
    engine::Sequence action;

    void awake() override;
    void update(float dt) override;
    void stop() override;
    void onDestroy() override;

    static void describe(engine::ClassInfo<RotateAnim>& c);

private:
    engine::Sequence build();
};

}  // namespace game
