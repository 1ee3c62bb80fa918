#include "engine/ui/RectTransform.h"

#include "engine/Canvas.h"
#include "engine/ClassInfo.h"
#include "engine/Node.h"
#include "engine/Screen.h"

namespace engine::ui {
namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

// Settings first, the anchored position last: it is measured against them. A template node's
// "position" without an "anchoredPosition" is taken as the anchored position.
void RectTransform::describe(ClassInfo<RectTransform>& c) {
    c.property("anchorMin", &RectTransform::setAnchorMin)
        .property("anchorMax", &RectTransform::setAnchorMax)
        .property("pivot", &RectTransform::setPivot)
        .property("sizeDelta", &RectTransform::setSizeDelta)
        .property("anchoredPosition", &RectTransform::setAnchoredPosition);
}

// The cache (anchored_, written_, last_) stays at its defaults: had the copy kept the
// original's written_, a copy placed at exactly the spot the original's layout last wrote would
// not count as moved by hand, and the next layout pass would move it by the difference between
// the two parents' reference points.
RectTransform::RectTransform(const RectTransform& other)
    : Cloneable<RectTransform>(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_) {}

Rect RectTransform::parentRect() const {
    if (Node* p = node()->parent())
        if (const RectTransform* prt = p->getComponent<RectTransform>()) return prt->rect();
    const Vec2 c = Screen::canvasSize();
    return {-c.x * 0.5f, -c.y * 0.5f, c.x, c.y};
}

Vec2 RectTransform::referencePoint(const Rect& parent) const {
    return {parent.x + parent.width * lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
            parent.y + parent.height * lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::ensure(bool force) const {
    Node* n = node();
    if (!n) return;
    if (n->getComponent<Canvas>()) {
        // A canvas root is the canvas: it takes the whole fitted area whatever its settings.
        const Vec2 c = Screen::canvasSize();
        rect_ = {-c.x * 0.5f, -c.y * 0.5f, c.x, c.y};
        anchored_ = n->localPosition().xy();
        written_ = anchored_;
        adopted_ = valid_ = true;
        return;
    }
    const Rect pr = parentRect();
    const Layout now{pr, anchorMin_, anchorMax_, pivot_, sizeDelta_};
    const Vec3 local = n->localPosition();
    const Vec2 localXY = local.xy();
    const Vec2 ref = referencePoint(pr);
    // A position that is not the one the layout wrote was set by hand (a tween, a script): it
    // becomes the anchored position, measured against the current layout.
    const bool movedByHand = !adopted_ || !(localXY == written_);
    if (movedByHand) {
        anchored_ = localXY - ref;
        adopted_ = true;
        written_ = localXY;
    }
    if (valid_ && !force && !movedByHand && now == last_) return;

    const Vec2 size{(anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x,
                    (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y};
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    if (!movedByHand) {
        const Vec2 desired = ref + anchored_;
        if (!(desired == localXY)) n->setLocalPosition(Vec3{desired.x, desired.y, local.z});
        written_ = desired;
    }
    last_ = now;
    valid_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
    ensure(false);
    return anchored_;
}

// After a setting changed: a new size moves and resizes the children at once, so code that
// reads their positions right away sees the new layout (a size tween, a grown list).
void RectTransform::settle(const Rect& before) {
    ensure(false);
    if (!node()) return;
    if (rect_.x == before.x && rect_.y == before.y && rect_.width == before.width &&
        rect_.height == before.height)
        return;
    for (Node* child : node()->childrenView()) layoutTree(child);
}

// Every setter first takes in a pending move by hand (measured against the old settings), so a
// node moved and then re-anchored keeps its anchored position, as the layout promises.
void RectTransform::setAnchorMin(Vec2 v) {
    ensure(false);
    const Rect before = rect_;
    anchorMin_ = v;
    settle(before);
}
void RectTransform::setAnchorMax(Vec2 v) {
    ensure(false);
    const Rect before = rect_;
    anchorMax_ = v;
    settle(before);
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    ensure(false);
    const Rect before = rect_;
    anchorMin_ = min;
    anchorMax_ = max;
    settle(before);
}
void RectTransform::setPivot(Vec2 v) {
    ensure(false);
    const Rect before = rect_;
    pivot_ = v;
    settle(before);
}
void RectTransform::setSizeDelta(Vec2 v) {
    ensure(false);
    const Rect before = rect_;
    sizeDelta_ = v;
    settle(before);
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    ensure(false);
    anchored_ = v;
    valid_ = false;
    // Forces the write below: the stored position no longer matches the anchored one.
    if (node()) {
        const Rect pr = parentRect();
        const Vec2 desired = referencePoint(pr) + anchored_;
        const Vec3 local = node()->localPosition();
        node()->setLocalPosition(Vec3{desired.x, desired.y, local.z});
        written_ = desired;
    }
    ensure(false);
}
void RectTransform::stretchToParent() {
    ensure(false);
    const Rect before = rect_;
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    settle(before);
}

Rect RectTransform::rect() const {
    ensure(false);
    return rect_;
}

Vec2 RectTransform::size() const {
    const Rect r = rect();
    return {r.width, r.height};
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const Affine2D& m = node()->localToWorld();
    return {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.height}), m.apply({r.x + r.width, r.y + r.height}),
            m.apply({r.x + r.width, r.y})};
}

Vec2 RectTransform::designToCanvas(Vec2 design) {
    const Vec2 c = Screen::canvasSize();
    return {design.x - c.x * 0.5f, c.y * 0.5f - design.y};
}

Vec2 RectTransform::canvasToDesign(Vec2 canvas) {
    const Vec2 c = Screen::canvasSize();
    return {canvas.x + c.x * 0.5f, c.y * 0.5f - canvas.y};
}

bool RectTransform::containsCanvasPoint(Vec2 canvas) const {
    if (!node()) return false;
    const Rect r = rect();
    return r.contains(node()->worldToLocal().apply(canvas));
}

bool RectTransform::containsDesignPoint(Vec2 design) const {
    return containsCanvasPoint(designToCanvas(design));
}

Vec2 RectTransform::designCentre() const {
    const Rect r = rect();
    return canvasToDesign(node()->localToWorld().apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
}

void RectTransform::forceUpdate() {
    if (Node* p = node() ? node()->parent() : nullptr)
        if (RectTransform* prt = p->getComponent<RectTransform>()) prt->forceUpdate();
    ensure(true);
}

void RectTransform::layoutTree(Node* root) {
    if (!root) return;
    if (const RectTransform* rt = root->getComponent<RectTransform>()) rt->ensure(false);
    for (Node* child : root->childrenView()) layoutTree(child);
}

}  // namespace engine::ui
