#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {
namespace {

// Lives from pointer down to pointer up. Components are held by handles because one may be
// destroyed between two events. pressPosition stays fixed for the drag threshold, while
// lastPosition follows the pointer for the deltas.
struct Press {
    Handle<Component> pressHandler;  // gets down, up and the click
    Handle<Component> dragHandler;
    Vec2 pressPosition{};
    Vec2 lastPosition{};
    bool dragging = false;
    bool eligibleForClick = true;
};

struct State {
    int listenerId = 0;
    std::map<int, Press> presses;  // by pointer id
    Handle<Component> focus;
    bool ctrlHeld = false;
};
State& state() {
    static State s;
    return s;
}

// The nearest active and enabled component of handler kind H on node or above it.
template <class H>
Component* handlerAbove(Node* node) {
    // A press on a button's label finds the button this way. A disabled handler does not stop the
    // search; it goes on to the parents.
    for (Node* n = node; n; n = n->parent()) {
        for (const auto& c : n->components())
            if (c->alive() && dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    }
    return nullptr;
}

// One matching graphic on the node is enough. Its rectangle is what counts, not the shape drawn.
// Testing enabled() suffices, since raycast() has already turned away inactive nodes.
bool isRaycastHit(const Node* node, Vec2 canvasPoint) {
    for (const auto& c : node->components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !c->alive() || !g->raycastTarget() || !g->enabled()) continue;
        if (const RectTransform* rt = g->rectTransform(); rt && rt->containsCanvasPoint(canvasPoint))
            return true;
    }
    return false;
}

// Topmost hit in the subtree of node, in reverse drawing order.
Node* raycast(Node* node, Vec2 canvasPoint) {
    if (!node->activeInHierarchy()) return nullptr;
    bool childrenVisible = true;
    // A scroll view clips its children to the viewport; what is scrolled out is not there.
    if (const ScrollRect* sr = node->getComponent<ScrollRect>(); sr && sr->enabled())
        if (const RectTransform* v = sr->viewport()) childrenVisible = v->containsCanvasPoint(canvasPoint);
    // Children come before the node itself, and later siblings before earlier ones, because they
    // are drawn on top. The scroll view's own graphics are still tested when its children are
    // clipped away.
    if (childrenVisible) {
        const auto& kids = node->childrenView();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (Node* hit = raycast(*it, canvasPoint)) return hit;
    }
    return isRaycastHit(node, canvasPoint) ? node : nullptr;
}

// Collects the outermost enabled canvases. A disabled canvas is passed through, so an enabled one
// below it is collected in its own right.
void collectCanvases(const std::vector<Node*>& nodes, std::vector<std::pair<int, Node*>>& out) {
    for (Node* n : nodes) {
        if (!n->activeInHierarchy()) continue;
        if (const Canvas* c = n->getComponent<Canvas>(); c && c->enabled()) {
            out.emplace_back(c->sortingOrder, n);
            continue;  // a nested canvas is drawn, and hit, as part of this one
        }
        collectCanvases(n->childrenView(), out);
    }
}

template <class H>
H* as(const Handle<Component>& h) {
    return dynamic_cast<H*>(h.get());
}

PointerEvent makeEvent(const InputEvent& e, Node* hit, const Press* press) {
    PointerEvent p;
    p.position = e.position;
    p.pointerId = e.pointerId;
    p.wheel = e.wheel;
    p.hit = hit;
    if (press) {
        p.pressPosition = press->pressPosition;
        // The delta is measured from lastPosition, so events must be built before that is moved
        // on.
        p.delta = e.position - press->lastPosition;
    } else {
        p.pressPosition = e.position;
    }
    return p;
}

bool pointerDown(const InputEvent& e) {
    State& s = state();
    Node* hit = EventSystem::hitTest(e.position);
    Component* pressC = hit ? handlerAbove<PointerHandler>(hit) : nullptr;
    // A press anywhere but on the focused field ends its edit.
    if (InputField* f = EventSystem::focused(); f && pressC != f) EventSystem::setFocus(nullptr);
    // Beyond this point the press counts as taken by the UI, even when the node hit has no handler
    // above it.
    if (!hit) return false;
    Press press;
    press.pressPosition = press.lastPosition = e.position;
    press.pressHandler = pressC;
    press.dragHandler = handlerAbove<DragHandler>(hit);
    // The press is recorded before the handler is called, and the event is built from the local
    // copy. An earlier press under the same id is replaced.
    s.presses[e.pointerId] = press;
    if (auto* h = dynamic_cast<PointerHandler*>(pressC)) h->onPointerDown(makeEvent(e, hit, &press));
    return true;
}

bool pointerMove(const InputEvent& e) {
    State& s = state();
    auto it = s.presses.find(e.pointerId);
    if (it == s.presses.end()) return false;
    Press& press = it->second;
    // The distance is taken from where the press began, so many small moves add up to a drag. The
    // event that starts the drag also delivers the first onDrag below.
    if (!press.dragging && press.dragHandler &&
        (e.position - press.pressPosition).length() >= EventSystem::kDragThreshold) {
        press.dragging = true;
        if (auto* d = as<DragHandler>(press.dragHandler)) d->onBeginDrag(makeEvent(e, nullptr, &press));
        // The press turns into a drag: whatever was pressed lets go and will not be clicked.
        if (press.pressHandler && press.pressHandler.get() != press.dragHandler.get()) {
            if (auto* h = as<PointerHandler>(press.pressHandler))
                h->onPointerUp(makeEvent(e, nullptr, &press));
            // With the handle cleared, pointerUp() sends no second up. When one component handles
            // both press and drag it keeps its handle and gets its up at the release, but no
            // click.
            press.pressHandler.reset();
        }
        press.eligibleForClick = false;
    }
    if (press.dragging)
        if (auto* d = as<DragHandler>(press.dragHandler)) d->onDrag(makeEvent(e, nullptr, &press));
    press.lastPosition = e.position;
    return true;
}

bool pointerUp(const InputEvent& e) {
    State& s = state();
    auto it = s.presses.find(e.pointerId);
    if (it == s.presses.end()) return false;
    // The press is copied and removed before handlers run, so what they do to the stored presses
    // cannot disturb this release.
    const Press press = it->second;
    s.presses.erase(it);
    Node* hit = EventSystem::hitTest(e.position);
    const PointerEvent pe = makeEvent(e, hit, &press);
    // A click needs the release to lead to the component that was pressed. Pressing a button's
    // background and releasing on its label is a click; releasing over another button is not.
    Component* upHandler = hit ? handlerAbove<PointerHandler>(hit) : nullptr;
    if (auto* h = as<PointerHandler>(press.pressHandler)) {
        h->onPointerUp(pe);
        // The up handler may have destroyed the pressed object; the handle tells.
        if (press.eligibleForClick && press.pressHandler && upHandler == press.pressHandler.get())
            if (auto* again = as<PointerHandler>(press.pressHandler)) again->onPointerClick(pe);
    }
    if (press.dragging)
        if (auto* d = as<DragHandler>(press.dragHandler)) d->onEndDrag(pe);
    return true;
}

// The event counts as handled over anything hit, whether or not a scroll handler is found.
bool wheel(const InputEvent& e) {
    Node* hit = EventSystem::hitTest(e.position);
    if (!hit) return false;
    if (auto* h = dynamic_cast<ScrollHandler*>(handlerAbove<ScrollHandler>(hit)))
        h->onScroll(makeEvent(e, hit, nullptr));
    return true;
}

// The GUI keys count too, so Command on a Mac works like Ctrl.
bool isCtrl(const std::string& key) {
    return key == "Left Ctrl" || key == "Right Ctrl" || key == "Left GUI" || key == "Right GUI";
}

}  // namespace

void EventSystem::install() {
    State& s = state();
    // Removing the earlier listener keeps a second install() from delivering every event twice. An
    // id of 0 means none is registered.
    if (s.listenerId) Input::removeListener(s.listenerId);
    s.listenerId = Input::addListener(handle);
}

void EventSystem::uninstall() {
    State& s = state();
    if (s.listenerId) Input::removeListener(s.listenerId);
    s.listenerId = 0;
}

void EventSystem::reset() {
    // This must come before the state is cleared, or the listener id would be lost and the
    // listener would stay registered.
    uninstall();
    state() = State{};
}

bool EventSystem::handle(const InputEvent& e) {
    State& s = state();
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            FocusRing::pointerUsed();
            return pointerDown(e);
        case InputEvent::Type::PointerMove:
            return pointerMove(e);
        case InputEvent::Type::PointerUp:
            return pointerUp(e);
        case InputEvent::Type::Wheel:
            return wheel(e);
        case InputEvent::Type::KeyDown: {
            if (isCtrl(e.key)) s.ctrlHeld = true;
            InputField* f = focused();
            if (f) return f->handleKey(e.key, s.ctrlHeld);
            return FocusRing::handleKey(e.key, true);
        }
        case InputEvent::Type::KeyUp:
            if (isCtrl(e.key)) s.ctrlHeld = false;
            return FocusRing::handleKey(e.key, false);
        case InputEvent::Type::Text: {
            InputField* f = focused();
            if (!f) return false;
            f->insert(e.text);
            return true;
        }
    }
    return false;
}

Node* EventSystem::hitTest(Vec2 designPoint) {
    std::vector<std::pair<int, Node*>> canvases;
    collectCanvases(Scene::active().roots(), canvases);
    // The sort is stable and walked backwards, so among equal orders the canvas found later is on
    // top. With A at 0 and B and C at 5, the order tried is C, B, A.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const Vec2 p = RectTransform::designToCanvas(designPoint);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Node* hit = raycast(it->second, p)) return hit;
    return nullptr;
}

// A hidden or disabled field is reported as no focus, but the handle is kept, so the field is
// focused again if it comes back before the focus moves.
InputField* EventSystem::focused() {
    auto* f = as<InputField>(state().focus);
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

void EventSystem::setFocus(InputField* field) {
    State& s = state();
    InputField* old = as<InputField>(s.focus);
    if (old == field) {
        if (field) field->setFocusedState(true);
        return;
    }
    // The new focus is stored before either field is told, so focused() no longer returns the old
    // field while it is ending its edit.
    s.focus = field;
    if (old) old->setFocusedState(false);
    if (field) field->setFocusedState(true);
}

std::optional<Vec2> EventSystem::pressPoint(Button* b) {
    if (!b || !b->isActiveAndEnabled()) return std::nullopt;
    const RectTransform* rt = b->node()->getComponent<RectTransform>();
    if (!rt) return std::nullopt;
    const Vec2 centre = rt->designCentre();
    Node* hit = hitTest(centre);
    if (!hit || handlerAbove<PointerHandler>(hit) != b) return std::nullopt;
    return centre;
}

EventSystem::ButtonLookup EventSystem::findButton(Node* root, std::string_view handler) {
    ButtonLookup out;
    if (!root) {
        out.error = "no window";
        return out;
    }
    std::vector<Button*> bound;
    for (Button* b : root->getComponentsInChildren<Button>(true))
        if (b->isBoundTo(handler)) bound.push_back(b);
    if (bound.empty()) {
        out.error = "no button for handler " + std::string(handler);
        return out;
    }
    out.error = "button hidden";
    for (Button* b : bound) {
        if (!b->isActiveAndEnabled() || !b->node()->getComponent<RectTransform>()) continue;
        out.button = b;
        if (const auto centre = pressPoint(b)) {
            out.point = centre;
            out.error.clear();
            return out;
        }
        out.error = "button covered";
    }
    if (!out.point) out.point.reset();
    return out;
}

}  // namespace engine::ui
