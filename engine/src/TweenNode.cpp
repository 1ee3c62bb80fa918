// Tweens on a node's transform: position, rotation, scale and jumps. Per-axis tweens read and
// write only their axis, so two of them on different axes run side by side.
#include <algorithm>
#include <cmath>

#include "TweenCore.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"

namespace engine {

using namespace tween_internal;

namespace {

Vec3 vec3(const Value& v) {
    return {v.v[0], v.v[1], v.v[2]};
}
Value value3(const Vec3& p) {
    return Value{{p.x, p.y, p.z, 0}};
}
float& axisOf(Vec3& p, int axis) {
    return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}

void captureLocalPos(Core& c, Value& out) {
    out = value3(c.node->localPosition());
}
void applyLocalPos(Core& c, float f) {
    c.node->setLocalPosition(vec3(lerpValue(c, f)));
}

// The chosen coordinate goes into slot 0 whatever the axis, the same slot value1() gives the
// target, so start and target line up.
void captureLocalAxis(Core& c, Value& out) {
    Vec3 p = c.node->localPosition();
    out.v[0] = axisOf(p, c.axis);
}
void applyLocalAxis(Core& c, float f) {
    // The position is read afresh on each update and only one coordinate is replaced. Writing back
    // a position remembered from the start would undo what a tween on another axis has done since.
    Vec3 p = c.node->localPosition();
    axisOf(p, c.axis) = lerpValue(c, f).v[0];
    c.node->setLocalPosition(p);
}

void captureWorldPos(Core& c, Value& out) {
    out = value3(c.node->worldPosition());
}
void applyWorldPos(Core& c, float f) {
    c.node->setWorldPosition(vec3(lerpValue(c, f)));
}

void captureWorldAxis(Core& c, Value& out) {
    Vec3 p = c.node->worldPosition();
    out.v[0] = axisOf(p, c.axis);
}
// This keeps the other two world coordinates. Under a turned parent one world axis maps to several
// local ones, so a world-axis tween and a local-axis tween on the same node can still touch each
// other's values.
void applyWorldAxis(Core& c, float f) {
    Vec3 p = c.node->worldPosition();
    axisOf(p, c.axis) = lerpValue(c, f).v[0];
    c.node->setWorldPosition(p);
}

void captureEuler(Core& c, Value& out) {
    out = value3(c.node->localEulerAngles());
}
void applyEuler(Core& c, float f) {
    c.node->setLocalEulerAngles(vec3(lerpValue(c, f)));
}
// The short way round: never more than half a turn per axis.
void prepareFastRotation(Core& c) {
    // std::remainder brings the difference into -180 to 180, and the end is rewritten to match, so
    // the start must be captured first. From 350 to 10 the difference of -340 becomes 20 and the
    // end 370: the node turns 20 degrees forward instead of 340 back. From 0 to 720 the difference
    // becomes 0 and nothing turns.
    for (int i = 0; i < 3; ++i) c.end.v[i] = c.start.v[i] + std::remainder(c.end.v[i] - c.start.v[i], 360.0f);
}
// Relative turns add only what changed since the last update, so whatever else turns or moves
// the node meanwhile (a hop, a snap of its angle) is kept, and 720 stays two whole turns.
void applyEulerAdd(Core& c, float f) {
    // The increment is added to the angles the node has now, not to a captured start, which is why
    // kRotateAdd has no capture function.
    const Vec3 delta = vec3(takeIncrement(c, f));
    c.node->setLocalEulerAngles(c.node->localEulerAngles() + delta);
}

void captureScale(Core& c, Value& out) {
    out = value3(c.node->localScale());
}
void applyScale(Core& c, float f) {
    c.node->setLocalScale(vec3(lerpValue(c, f)));
}
void captureScaleAxis(Core& c, Value& out) {
    Vec3 s = c.node->localScale();
    out.v[0] = axisOf(s, c.axis);
}
void applyScaleAxis(Core& c, float f) {
    Vec3 s = c.node->localScale();
    axisOf(s, c.axis) = lerpValue(c, f).v[0];
    c.node->setLocalScale(s);
}

// Height above the straight line: numJumps parabolic arcs over the eased progress.
Vec3 jumpPoint(const Core& c, float f) {
    // The fraction u runs from 0 to 1 within each hop, and 4u(1-u) is 0 at both ends and 1 in the
    // middle, so jumpPower is the height of each arc. With two jumps, f = 0.25 gives u = 0.5 and
    // the full height, and f = 0.5 gives u = 0, a landing on the line between the hops.
    Vec3 p = vec3(lerpValue(c, f));
    const float h = f * static_cast<float>(c.numJumps);
    const float u = h - std::floor(h);
    // Progress outside 0 to 1 gets no arc. With two jumps, f = 1.1 would otherwise give u = 0.2
    // and lift the node by 0.64 of jumpPower beyond its landing point.
    if (f > 0 && f < 1) p.y += c.jumpPower * 4.0f * u * (1.0f - u);
    return p;
}
void applyJumpLocal(Core& c, float f) {
    c.node->setLocalPosition(jumpPoint(c, f));
}
void applyJumpWorld(Core& c, float f) {
    c.node->setWorldPosition(jumpPoint(c, f));
}

// The leading 3 or 1 matches how many Value slots the functions beside it use. A plugin with 1
// must keep its number in slot 0.
constexpr Plugin kLocalPos{3, false, captureLocalPos, applyLocalPos, nullptr, nullptr};
constexpr Plugin kLocalAxis{1, false, captureLocalAxis, applyLocalAxis, nullptr, nullptr};
constexpr Plugin kWorldPos{3, false, captureWorldPos, applyWorldPos, nullptr, nullptr};
constexpr Plugin kWorldAxis{1, false, captureWorldAxis, applyWorldAxis, nullptr, nullptr};
// This stands before the two rotation plugins below because they take its address.
constexpr Plugin kRotateAdd{3, true, nullptr, applyEulerAdd, nullptr, nullptr};
constexpr Plugin kRotateFast{3, false, captureEuler, applyEuler, prepareFastRotation, &kRotateAdd};
// It differs from kRotateFast only in having no prepare step, so the end stays as given and a
// target of 720 from 0 makes two whole turns.
constexpr Plugin kRotateBeyond{3, false, captureEuler, applyEuler, nullptr, &kRotateAdd};
constexpr Plugin kScale{3, false, captureScale, applyScale, nullptr, nullptr};
constexpr Plugin kScaleAxis{1, false, captureScaleAxis, applyScaleAxis, nullptr, nullptr};
// The jumps capture their start like the plain moves and differ only in how a point is applied.
constexpr Plugin kJumpLocal{3, false, captureLocalPos, applyJumpLocal, nullptr, nullptr};
constexpr Plugin kJumpWorld{3, false, captureWorldPos, applyJumpWorld, nullptr, nullptr};

// The target goes into `given`, not into the `end` that the apply step works towards. A negative
// duration becomes 0. Callers get a Tween holding the id, so those that need the Core again look
// it up with resolve().
Tween makeNodeTween(const Plugin& plugin, Node* node, Value to, float duration, int axis = 0) {
    ZW_ASSERT(node != nullptr, "a node tween was given no node");
    Core& c = create(Kind::Tweener, &plugin, node);
    c.node = node;
    c.axis = axis;
    c.given = to;
    c.duration = std::max(0.0f, duration);
    return Tween(idOf(c));
}

Value value1(float f) {
    return Value{{f, 0, 0, 0}};
}

}  // namespace

Tween Tween::moveLocal(Node* node, Vec3 to, float duration) {
    return makeNodeTween(kLocalPos, node, value3(to), duration);
}
Tween Tween::moveLocalX(Node* node, float to, float duration) {
    return makeNodeTween(kLocalAxis, node, value1(to), duration, 0);
}
Tween Tween::moveLocalY(Node* node, float to, float duration) {
    return makeNodeTween(kLocalAxis, node, value1(to), duration, 1);
}
Tween Tween::moveLocalZ(Node* node, float to, float duration) {
    return makeNodeTween(kLocalAxis, node, value1(to), duration, 2);
}
Tween Tween::move(Node* node, Vec3 worldTo, float duration) {
    return makeNodeTween(kWorldPos, node, value3(worldTo), duration);
}
Tween Tween::moveX(Node* node, float worldTo, float duration) {
    return makeNodeTween(kWorldAxis, node, value1(worldTo), duration, 0);
}
Tween Tween::moveY(Node* node, float worldTo, float duration) {
    return makeNodeTween(kWorldAxis, node, value1(worldTo), duration, 1);
}

Tween Tween::rotate(Node* node, Vec3 eulerTo, float duration, RotateMode mode) {
    // In a mode other than Fast and FastBeyond360, eulerTo is not an angle to reach but an amount
    // added to the current one.
    const Plugin& plugin = mode == RotateMode::Fast            ? kRotateFast
                           : mode == RotateMode::FastBeyond360 ? kRotateBeyond
                                                               : kRotateAdd;
    return makeNodeTween(plugin, node, value3(eulerTo), duration);
}

Tween Tween::rotateBy(Node* node, Vec3 amount, float duration, RotateMode mode) {
    (void)mode;  // a turn by an amount is always added, whichever way it is described
    return makeNodeTween(kRotateAdd, node, value3(amount), duration);
}

Tween Tween::scale(Node* node, Vec3 to, float duration) {
    return makeNodeTween(kScale, node, value3(to), duration);
}
Tween Tween::scale(Node* node, float uniformTo, float duration) {
    return makeNodeTween(kScale, node, value3({uniformTo, uniformTo, uniformTo}), duration);
}
Tween Tween::scaleX(Node* node, float to, float duration) {
    return makeNodeTween(kScaleAxis, node, value1(to), duration, 0);
}
Tween Tween::scaleY(Node* node, float to, float duration) {
    return makeNodeTween(kScaleAxis, node, value1(to), duration, 1);
}

Tween Tween::jumpLocal(Node* node, Vec3 end, float jumpPower, int numJumps, float duration) {
    Tween t = makeNodeTween(kJumpLocal, node, value3(end), duration);
    // The jump fields are set before the caller receives the tween. At least one jump is kept,
    // since with 0 the arc height would be 0 throughout and the jump would be a plain slide.
    Core& c = *resolve(t.id());
    c.jumpPower = jumpPower;
    c.numJumps = std::max(1, numJumps);
    return t;
}

Tween Tween::jump(Node* node, Vec3 worldEnd, float jumpPower, int numJumps, float duration) {
    Tween t = makeNodeTween(kJumpWorld, node, value3(worldEnd), duration);
    Core& c = *resolve(t.id());
    c.jumpPower = jumpPower;
    c.numJumps = std::max(1, numJumps);
    return t;
}

}  // namespace engine
