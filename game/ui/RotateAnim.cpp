/*
 * Builds one endlessly repeating sequence for a node's z angle and leaves the looping to it. awake
 * records the resting angle, the first update with playing unset builds the sequence, stop puts
 * the angle back and onDestroy kills the sequence. In build, a step other than 0 takes precedence
 * over outDegree.
 */
#include "ui/RotateAnim.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "ui/UITools.h"

namespace game {

namespace {
// A loop of zero length would turn forever within one frame; one frame is the shortest pause.
constexpr float kShortestPause = 1.0f / 60.0f;
}  // namespace

void RotateAnim::describe(engine::ClassInfo<RotateAnim>& c) {
    c.base<UIEffect>();
    c.property("clockwise", &RotateAnim::clockwise);
    c.property("outDegree", &RotateAnim::outDegree);
    c.property("step", &RotateAnim::step);
}

void RotateAnim::awake() {
    oldRotate = node()->localEulerAngles().z;
}

void RotateAnim::update(float) {
    if (playing) return;
    // The old sequence loops without end, so it has to be killed before its handle is overwritten.
    if (action) action.kill(false);
    action = build();
    playing = true;
}

engine::Sequence RotateAnim::build() {
    using engine::Ease;
    using engine::Tween;
    engine::Node* n = node();
    auto seq = engine::Sequence::create();
    // Clockwise is a falling z angle.
    const float sign = clockwise ? -1.0f : 1.0f;
    if (step == 0 && outDegree == 0) {
        seq.append(Tween::rotateBy(n, {0, 0, oldRotate + sign * 360}, time).setEase(Ease::Linear));
        engine::Handle<engine::Node> h(n);
        const float back = oldRotate;
        // Captures a node handle and a copied angle, not this, so the callback does not depend on
        // the component still existing.
        seq.appendCallback([h, back] { UITools::setLocalRotationZ(h.get(), back); });
        // With time above 0 the rest may be 0, since the turn itself takes time; otherwise it
        // lasts at least one frame.
        seq.appendInterval(std::max(delay, time > 0 ? 0.0f : kShortestPause));
    } else if (step == 0) {
        seq.append(Tween::rotateBy(n, {0, 0, oldRotate + outDegree * 0.5f * sign}, time * 0.5f)
                       .setEase(Ease::OutSine));
        seq.append(
            Tween::rotateBy(n, {0, 0, oldRotate - outDegree * 0.5f * sign}, time).setEase(Ease::InOutSine));
        seq.append(Tween::rotateBy(n, {0, 0, oldRotate}, time * 0.5f).setEase(Ease::InSine));
        seq.appendInterval(std::max(delay, time > 0 ? 0.0f : kShortestPause));
    } else {
        seq.append(Tween::rotateBy(n, {0, 0, oldRotate + sign * step}, 0).setEase(Ease::Linear));
        // With time 3 and step 30 each jump waits 3 * 30 / 360 = 0.25 seconds.
        seq.appendInterval(std::max(time * step / 360.0f, kShortestPause));
    }
    seq.setTarget(n).setLoops(-1, engine::LoopType::Restart);
    return seq;
}

void RotateAnim::stop() {
    UITools::setLocalRotationZ(node(), oldRotate);
    UIEffect::stop();
}

void RotateAnim::onDestroy() {
    if (action) action.kill(false);
    action = engine::Sequence();
    UIEffect::onDestroy();
}

}  // namespace game
