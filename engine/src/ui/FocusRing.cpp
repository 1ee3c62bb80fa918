#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Gamepad.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

struct State {
    Handle<Button> focus;
    bool shown = false;
    bool shiftHeld = false;
};
State& state() {
    static State s;
    return s;
}

struct Candidate {
    Button* button;
    Vec2 centre;  // design coordinates, y down
};

std::vector<Candidate> candidates() {
    std::vector<Candidate> out;
    for (Node* root : Scene::active().roots())
        for (Button* b : root->getComponentsInChildren<Button>())
            if (b->interactable())
                if (const auto centre = EventSystem::pressPoint(b)) out.push_back({b, *centre});
    return out;
}

// Reading order: rows from the top (buttons within a few units share a row), then left to right.
bool readsBefore(const Candidate& a, const Candidate& b) {
    if (std::fabs(a.centre.y - b.centre.y) > 8) return a.centre.y < b.centre.y;
    return a.centre.x < b.centre.x;
}

// The nearest button the way of dir, what lies off the line counting double; none: stay.
Button* nearestToward(const std::vector<Candidate>& all, Vec2 from, Vec2 dir) {
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : all) {
        const Vec2 d{c.centre.x - from.x, c.centre.y - from.y};
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        const float score = along + 2 * across;
        if (score < bestScore) bestScore = score, best = c.button;
    }
    return best;
}

bool isShift(const std::string& key) { return key == "Left Shift" || key == "Right Shift"; }

void press(Button* b) {
    const auto at = EventSystem::pressPoint(b);
    if (!at) return;
    InputEvent e;
    e.position = *at;
    e.type = InputEvent::Type::PointerDown;
    EventSystem::handle(e);
    e.type = InputEvent::Type::PointerUp;
    EventSystem::handle(e);
    // The press hid the ring as a finger's would; the player is still on the keys.
    state().shown = true;
}
}  // namespace

bool FocusRing::handleKey(const std::string& key, bool down) {
    State& s = state();
    if (isShift(key)) s.shiftHeld = down;
    if (!down) return false;
    Vec2 dir{0, 0};
    if (key == "Up" || key == gamepad::kUp) dir = {0, -1};
    else if (key == "Down" || key == gamepad::kDown) dir = {0, 1};
    else if (key == "Left" || key == gamepad::kLeft) dir = {-1, 0};
    else if (key == "Right" || key == gamepad::kRight) dir = {1, 0};
    const bool tab = key == "Tab";
    const bool confirm = key == "Return" || key == "Space" || key == gamepad::kA;
    if (!tab && dir.x == 0 && dir.y == 0 && !confirm) return false;

    std::vector<Candidate> all = candidates();
    const auto current = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.button == s.focus.get(); });
    const bool showing = s.shown && current != all.end();
    if (confirm) {
        if (!showing) return false;  // the game's own keys (a throw)
        press(current->button);
        return true;
    }
    if (all.empty()) return false;
    std::sort(all.begin(), all.end(), readsBefore);
    const auto at = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.button == s.focus.get(); });
    Button* next = nullptr;
    if (at == all.end()) {
        next = all.front().button;  // the first move shows the ring on the first button
    } else if (!s.shown) {
        next = at->button;  // shows it again where it was
    } else if (tab) {
        const long n = static_cast<long>(all.size()), i = at - all.begin();
        next = all[static_cast<size_t>((i + (s.shiftHeld ? n - 1 : 1)) % n)].button;
    } else {
        next = nearestToward(all, at->centre, dir);
        if (!next) next = at->button;
    }
    s.focus = Handle<Button>(next);
    s.shown = true;
    return true;
}

void FocusRing::pointerUsed() { state().shown = false; }

Button* FocusRing::focused() {
    const State& s = state();
    Button* b = s.focus.get();
    return s.shown && b && EventSystem::pressPoint(b) ? b : nullptr;
}

void FocusRing::reset() { state() = State{}; }

void FocusRing::awake() {
    if (Image* image = node()->getComponent<Image>()) image->setEnabled(false);
}

void FocusRing::update(float) {
    Image* image = node()->getComponent<Image>();
    RectTransform* rt = node()->getComponent<RectTransform>();
    Button* b = focused();
    const RectTransform* target = b ? b->node()->getComponent<RectTransform>() : nullptr;
    if (image) image->setEnabled(target != nullptr);
    if (!target || !rt) return;
    const auto corners = target->worldCorners();
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    // The ring's canvas sits at the origin, so canvas space is world space.
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setAnchoredPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2});
    rt->setSizeDelta({hi.x - lo.x + 2 * margin, hi.y - lo.y + 2 * margin});
}

void FocusRing::describe(ClassInfo<FocusRing>& c) { c.property("margin", &FocusRing::margin); }

}  // namespace engine::ui
