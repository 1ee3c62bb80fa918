/*
 * Moves a content rectangle behind a clipped viewport in answer to dragging, the wheel, inertia
 * and an elastic pull at the ends. The input handlers and step() propose an anchored position,
 * offsetFor() tells how far it must be corrected to keep the viewport covered, and
 * setContentPosition() writes it on the enabled axes. Bounds and pointer are measured in the
 * viewport's local space so they can be compared directly. step() also learns the velocity during
 * a drag, and notifyIfMoved() keeps the last state for that and for change events.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ClassInfo.h"
#include "engine/FrameLoop.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

float get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void set(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// How far past its end the content shows for `overStretch` of pulling: always less than the
// pull, and never more than the viewport, so an end gives way more and more reluctantly.
float rubberDelta(float overStretch, float viewSize) {
    // An empty viewport would otherwise cause a division by zero.
    if (viewSize <= 0) return 0;
    // A pull of 100 in a viewport of 100 gives (1 - 1 / 1.55) * 100, about 35.5; the sign follows
    // the pull.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the usual smooth-damp formula).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        // The test holds when the output has crossed to the other side of the target; snapping
        // there also brings the velocity to 0.
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

void ScrollRect::describe(ClassInfo<ScrollRect>& c) {
    c.property("horizontal", &ScrollRect::horizontal)
        .property("vertical", &ScrollRect::vertical)
        .property("movement", &ScrollRect::movement)
        .property("elasticity", &ScrollRect::elasticity)
        .property("inertia", &ScrollRect::inertia)
        .property("decelerationRate", &ScrollRect::decelerationRate)
        .property("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .field("content", &ScrollRect::content_)
        .field("viewport", &ScrollRect::viewport_);
}

RectTransform* ScrollRect::content() const {
    return content_.get();
}
void ScrollRect::setContent(RectTransform* content) {
    content_ = content;
}

// Without a viewport of its own set, the scroll area's own rectangle serves as one.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return node() ? node()->getComponent<RectTransform>() : nullptr;
}
void ScrollRect::setViewport(RectTransform* viewport) {
    viewport_ = viewport;
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    const RectTransform* v = viewport();
    if (!v) return {};
    const Rect r = v->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return {};
    // Content space to world, then world to viewport space.
    const Affine2D toView = v->node()->worldToLocal() * c->node()->localToWorld();
    const Rect r = c->rect();
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    // All four corners are mapped, since under rotation or a flip another corner can become the
    // lowest.
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y},
                        Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec2 p = toView.apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the viewport counts as viewport-sized, grown around its pivot, so a
    // short list rests at its pivot's side instead of being pulled to the far end.
    const Bounds view = viewBounds();
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = get(view.size(), axis) - get(b.size(), axis);
        if (excess > 0) {
            // Content 100 high in a view of 300 has an excess of 200; with the pivot at the top
            // (1) min drops by 200 and max stays.
            const float p = get(pivot, axis);
            set(b.min, axis, get(b.min, axis) - excess * p);
            set(b.max, axis, get(b.max, axis) + excess * (1 - p));
        }
    }
    return b;
}

// Gives the correction to add after moving the content by delta; it is zero on disabled axes and
// when movement is unrestricted.
Vec2 ScrollRect::offsetFor(Vec2 delta) const {
    Vec2 offset{};
    if (movement == Movement::Unrestricted) return offset;
    const Bounds view = viewBounds();
    const Bounds content = contentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float min = get(content.min, axis) + get(delta, axis);
        const float max = get(content.max, axis) + get(delta, axis);
        // With a view of 0 to 100 and content moved to 20 to 220, minOffset is -20, which closes
        // the gap at the low end.
        const float minOffset = get(view.min, axis) - min;
        const float maxOffset = get(view.max, axis) - max;
        // At most one branch can apply, because contentBounds() is never smaller than the view.
        if (minOffset < -0.001f)
            set(offset, axis, minOffset);
        else if (maxOffset > 0.001f)
            set(offset, axis, maxOffset);
    }
    return offset;
}

Vec2 ScrollRect::pointerInViewport(Vec2 design) const {
    const RectTransform* v = viewport();
    if (!v) return {};
    // Design coordinates grow downwards from the top left, so they are turned into canvas
    // coordinates first.
    return v->node()->worldToLocal().apply(RectTransform::designToCanvas(design));
}

void ScrollRect::setContentPosition(Vec2 position) {
    RectTransform* c = content();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    // A disabled axis keeps its current value, whatever the caller worked out.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (!(position == now)) c->setAnchoredPosition(position);
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    if (!content()) return;
    dragging_ = true;
    // A drag restores the normal spring time, which the wheel had lengthened.
    wheelMoved_ = false;
    // From where the finger went down, so the content stays under it past the drag threshold.
    pointerStart_ = pointerInViewport(e.pressPosition);
    contentStart_ = content()->anchoredPosition();
}

void ScrollRect::onDrag(const PointerEvent& e) {
    RectTransform* c = content();
    if (!dragging_ || !c) return;
    // Measured from the start of the drag, not the last event, so corrections at an end do not add
    // up and pulling back retraces the path.
    const Vec2 delta = pointerInViewport(e.position) - pointerStart_;
    Vec2 position = contentStart_ + delta;
    // offsetFor() expects a move from where the content is now, hence the subtraction.
    const Vec2 offset = offsetFor(position - c->anchoredPosition());
    position = position + offset;
    if (movement == Movement::Elastic) {
        // The full correction has put the end back at the edge; taking away the rubber part leaves
        // it showing that far past, with growing resistance.
        const Bounds view = viewBounds();
        if (offset.x != 0) position.x -= rubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, view.size().y);
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(const PointerEvent&) {
    // velocity_ is kept, so step() can carry the movement on as inertia.
    dragging_ = false;
}

void ScrollRect::onScroll(const PointerEvent& e) {
    RectTransform* c = content();
    if (c) {
        // Away from the user moves towards the start: the top of a list, the left of a row.
        Vec2 delta{};
        // With both axes enabled the wheel moves only the vertical one.
        if (vertical)
            delta.y = -e.wheel * scrollSensitivity;
        else if (horizontal)
            delta.x = e.wheel * scrollSensitivity;
        Vec2 position = c->anchoredPosition() + delta;
        // The wheel stops at the ends even in elastic mode, so it never stretches the content.
        if (movement != Movement::Unrestricted)
            position = position + offsetFor(position - c->anchoredPosition());
        // Drops a running fling, which would otherwise carry on after the wheel step.
        velocity_ = {};
        wheelMoved_ = true;
        setContentPosition(position);
    }
    // Raised even when there is no content to move.
    scrolled.invoke(e);
}

void ScrollRect::update(float) {
    step(FrameLoop::time().unscaledDt);
}

void ScrollRect::step(float dt) {
    RectTransform* c = content();
    // A zero time step would break the division by dt in the velocity estimate below.
    if (!c || dt <= 0) return;
    const Vec2 offset = offsetFor({});
    if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an end the spring takes over from inertia on that axis, starting from the speed
            // it already had.
            if (movement == Movement::Elastic && get(offset, axis) != 0) {
                float speed = get(velocity_, axis);
                // After wheel use the return takes a smoothing time three times as long, until the
                // next drag begins.
                const float smooth = wheelMoved_ ? elasticity * 3 : elasticity;
                set(position, axis,
                    smoothDamp(get(position, axis), get(position, axis) + get(offset, axis), speed, smooth,
                               dt));
                // Speeds below 1 unit per second count as rest, so the motion does not creep on.
                if (std::abs(speed) < 1) speed = 0;
                set(velocity_, axis, speed);
            } else if (inertia) {
                // The rate is the share of speed left after one second, independent of frame rate:
                // 0.25 over half a second leaves 0.5.
                float speed = get(velocity_, axis) * std::pow(decelerationRate, dt);
                if (std::abs(speed) < 1) speed = 0;
                set(velocity_, axis, speed);
                set(position, axis, get(position, axis) + speed * dt);
            } else {
                set(velocity_, axis, 0);
            }
        }
        // Inertia may have stepped past an end in this frame; clamped movement takes that back
        // before it is written.
        if (movement == Movement::Clamped) position = position + offsetFor(position - c->anchoredPosition());
        setContentPosition(position);
    }
    if (dragging_ && inertia) {
        // prevPosition_ must still hold the earlier position, so this runs before notifyIfMoved().
        // A move of 5 in 0.02 seconds reads as 250 per second.
        const Vec2 fresh = (c->anchoredPosition() - prevPosition_) * (1 / dt);
        // Blends over several frames: 0.02 seconds takes in a fifth of the new speed. Holding
        // still before release therefore drains the fling.
        const float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (fresh - velocity_) * k;
    }
    notifyIfMoved();
}

void ScrollRect::notifyIfMoved() {
    const RectTransform* c = content();
    if (!c) return;
    const Bounds view = viewBounds(), content = contentBounds();
    const Vec2 position = c->anchoredPosition();
    // Bounds are compared as well, so content that grows in place also raises the event.
    if (view == prevView_ && content == prevContent_ && position == prevPosition_) return;
    // Stored before the event, so a listener that sets the position again compares against current
    // values.
    prevView_ = view;
    prevContent_ = content;
    prevPosition_ = position;
    onValueChanged.invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    const Bounds view = viewBounds(), content = contentBounds();
    Vec2 out{};
    for (int axis = 0; axis < 2; ++axis) {
        // Content 300 long in a view of 100 hides 200; when its low end lies 50 before the view's,
        // the result is 0.25. Vertically, 0 is the bottom and 1 the top.
        const float hidden = get(content.size(), axis) - get(view.size(), axis);
        const float past = get(view.min, axis) - get(content.min, axis);
        set(out, axis, hidden > 0.001f ? past / hidden : (past > 0.001f ? 1.0f : 0.0f));
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    setNormalizedAxis(0, position.x);
    setNormalizedAxis(1, position.y);
}

void ScrollRect::setNormalizedAxis(int axis, float value) {
    RectTransform* c = content();
    if (!c) return;
    const Bounds view = viewBounds(), content = contentBounds();
    const float hidden = std::max(0.0f, get(content.size(), axis) - get(view.size(), axis));
    // The value is not limited to 0 to 1, so 1.5 asks for a place past the end.
    const float wantedMin = get(view.min, axis) - value * hidden;
    Vec2 position = c->anchoredPosition();
    set(position, axis, get(position, axis) + wantedMin - get(content.min, axis));
    if (std::abs(get(position, axis) - get(c->anchoredPosition(), axis)) > 0.01f) {
        // Written directly, so scripts can position an axis that is disabled for the user.
        c->setAnchoredPosition(position);
        velocity_ = {};
    }
    notifyIfMoved();
}

void ScrollRect::draw(RenderContext& context) const {
    const RectTransform* v = viewport();
    // Remembers whether a clip was pushed, so the pop after the children matches even if the
    // viewport changes in between.
    clipPushed_ = v != nullptr;
    if (!clipPushed_) return;
    const Rect r = v->rect();
    context.pushClip(v->node()->localToWorld(), r);
}

void ScrollRect::drawAfterChildren(RenderContext& context) const {
    if (clipPushed_) context.popClip();
    clipPushed_ = false;
}

void ScrollRect::remapReferences(const CloneMap& map) {
    // A copy takes the references the clone map gives for the original's content and viewport;
    // unset ones stay unset.
    if (content_) content_ = map.mapAs<RectTransform>(content_.get());
    if (viewport_) viewport_ = map.mapAs<RectTransform>(viewport_.get());
}

}  // namespace engine::ui
