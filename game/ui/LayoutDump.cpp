/*
 * Turns the node trees of the given windows into a JSON description of where things sit on the
 * screen. One Walker makes two passes: it walks the windows in the order given, writing texts,
 * rows and backdrops straight to the output and queuing what can be tapped, and then hit-tests the
 * centre of each queued element to finish its entry. The second pass waits for the last window,
 * because a tap on a lower window may land on a node of a higher one, whose path must be recorded
 * by then. Text measuring goes through block(), so the reported size and line count agree.
 */
#include "ui/LayoutDump.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

// Holds two opposite corners, while json() gives position and size: corners (10, 20) and (110, 60)
// become [10, 20, 100, 40].
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    nlohmann::json json() const { return {x0, y0, x1 - x0, y1 - y0}; }
    // The whole box has to lie in o, give or take half a unit for rounding: a right edge at 100.4
    // passes against 100, one at 100.6 does not.
    bool inside(const Box& o) const {
        constexpr float kSlack = 0.5f;
        return x0 >= o.x0 - kSlack && y0 >= o.y0 - kSlack && x1 <= o.x1 + kSlack && y1 <= o.y1 + kSlack;
    }
};

Box boxOf(const engine::ui::RectTransform& rect) {
    // Starts inside out, so the first corner replaces all four bounds. Taking the extremes of the
    // corners also gives a rotated rectangle an upright box around it.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (engine::Vec2 c : rect.worldCorners()) {
        const engine::Vec2 d = engine::ui::RectTransform::canvasToDesign(c);
        b.x0 = std::min(b.x0, d.x), b.y0 = std::min(b.y0, d.y), b.x1 = std::max(b.x1, d.x),
        b.y1 = std::max(b.y1, d.y);
    }
    return b;
}

// Buttons, event triggers and input fields: what a tap can land on.
bool interactive(const engine::Node& n) {
    // A switched-off component does not count, so a node whose button is disabled can still
    // qualify through its trigger or input field.
    const auto on = [](const engine::Component* c) { return c && c->enabled(); };
    return on(n.getComponent<engine::ui::Button>()) || on(n.getComponent<engine::ui::EventTrigger>()) ||
           on(n.getComponent<engine::ui::InputField>());
}

// Meant for nodes that passed interactive(): whatever is neither button nor input is called a
// trigger. The button is tested first, so a node with both a button and a trigger reports
// "button".
std::string kindOf(const engine::Node& n) {
    if (n.getComponent<engine::ui::Button>()) return "button";
    if (n.getComponent<engine::ui::InputField>()) return "input";
    return "trigger";
}

// A dim or a background of a window: a picture meant to fill the screen behind the panel.
bool backdropName(const std::string& name) {
    return name == "Dim" || name == "Background";
}

// Keeps a reference to the output object, which must outlive it. Call walk() once per window, then
// resolveHits() once; the drawing order and the recorded paths carry on from one window to the
// next.
class Walker {
public:
    explicit Walker(nlohmann::json& out) : out_(out) {}

    void walk(engine::Node* n, const std::string& path, const Box* clip) {
        // An inactive node ends the descent, so nothing below it is listed or given a path.
        if (!n->activeInHierarchy()) return;
        paths_.push_back({n, path});
        const auto* rect = n->getComponent<engine::ui::RectTransform>();
        // The node itself is judged by the clip it inherited; a scroll view's own viewport applies
        // from here down to its children.
        if (rect) describe(*n, *rect, path, clip);
        // A scroll view's content shows only inside its viewport.
        Box viewport;
        if (const auto* scroll = n->getComponent<engine::ui::ScrollRect>(); scroll && scroll->enabled())
            if (const auto* vp = scroll->viewport()) {
                // The box lives in this call's frame and clip points at it, which holds because
                // the children are walked before the call returns.
                viewport = boxOf(*vp);
                clip = &viewport;
            }
        // Runs after the clip may have changed, so a scroll view with a viewport gets no row for
        // its own children either.
        if (rect) addRow(*n, *rect, path, clip);
        for (engine::Node* c : n->childrenView())
            if (c->alive()) walk(c, path + "/" + c->name(), clip);
    }

    // Names the element a tap reaches: the nearest interactive node at or above the hit.
    void resolveHits() {
        for (auto& [node, element] : pending_) {
            engine::Node* hit = engine::ui::EventSystem::hitTest(element.centre);
            while (hit && !interactive(*hit)) hit = hit->parent();
            // A tap that reaches nothing interactive gives null here, and "reachable" is then
            // false. Otherwise "reachable" is true just when the tap ends at the queued node
            // itself, not at a parent or something lying over it.
            element.json["hit"] = hit ? pathOf(hit) : nlohmann::json();
            element.json["reachable"] = hit == node;
            out_["elements"][element.path] = element.json;
        }
    }

private:
    struct Element {
        std::string path;
        engine::Vec2 centre;
        nlohmann::json json;
    };

    void describe(engine::Node& n, const engine::ui::RectTransform& rect, const std::string& path,
                  const Box* clip) {
        const Box box = boxOf(rect);
        if (const auto* t = n.getComponent<engine::ui::Text>(); t && t->enabled() && !t->text().empty()) {
            // The label's own width is the wrapping width, so "need" can be compared with "size"
            // directly; both are free of the node's scale on the screen.
            const engine::Vec2 size = rect.size(), need = LayoutDump::neededSize(*t, size.x);
            out_["texts"][path] = {
                {"text", engine::ui::Text::stripTags(t->text())},
                {"box", box.json()},
                {"size", {size.x, size.y}},
                {"need", {need.x, need.y}},
                {"wrap", t->wrap()},
                {"fontSize", t->fontSize()},
                {"lines", LayoutDump::block(*t, size.x).lines},
                {"missingGlyphs", engine::TextMetrics::missingGlyphs(t->text(), t->bold())}};
        }
        // An element sticking out of the viewport by more than the slack is left out, even if part
        // of it can be seen.
        if (interactive(n) && (!clip || box.inside(*clip))) {
            const auto* button = n.getComponent<engine::ui::Button>();
            const engine::Vec2 canvas = engine::Screen::canvasSize();
            // Half a unit of tolerance on each side: on a canvas 720 wide, a box from 0.3 to 719.6
            // still covers it.
            const bool cover =
                box.x0 <= 0.5f && box.y0 <= 0.5f && box.x1 >= canvas.x - 0.5f && box.y1 >= canvas.y - 0.5f;
            // Queued rather than written, as the hit is not known yet. Triggers and input fields
            // have no interactable switch read here and report true. The order number comes from
            // the same counter as the backdrops', which makes the two comparable.
            pending_.push_back({&n,
                                {path,
                                 rect.designCentre(),
                                 {{"kind", kindOf(n)},
                                  {"box", box.json()},
                                  {"interactable", !button || button->interactable()},
                                  {"coversScreen", cover},
                                  {"order", order_++}}}});
        }
        if (const auto* image = n.getComponent<engine::ui::Image>();
            image && image->enabled() && backdropName(n.name()))
            out_["backdrops"][path] = {{"sprite", image->sprite()}, {"box", box.json()}, {"order", order_++}};
    }

    // Two or more buttons shown side by side under one parent: a row to centre.
    void addRow(const engine::Node& n, const engine::ui::RectTransform& rect, const std::string& path,
                const Box* clip) {
        if (clip) return;  // list items keep their own order
        nlohmann::json buttons = nlohmann::json::object();
        float y = 0;
        bool first = true, level = true;
        for (engine::Node* c : n.childrenView()) {
            if (!c->alive() || !c->activeInHierarchy() || !c->getComponent<engine::ui::Button>()) continue;
            const auto* r = c->getComponent<engine::ui::RectTransform>();
            if (!r) continue;
            const Box b = boxOf(*r);
            const float cy = (b.y0 + b.y1) / 2;
            if (first) y = cy;
            // Each centre is compared with the first button's, not its neighbour's: with the first
            // at 100, centres at 101.5 and 98.5 are level, while 102 ends the row.
            level = level && std::fabs(cy - y) < 2.0f;
            first = false;
            buttons[c->name()] = b.json();
        }
        // Counts the entries keyed by button name; a single button or an uneven group writes
        // nothing.
        if (buttons.size() >= 2 && level)
            out_["rows"][path] = {{"box", boxOf(rect).json()}, {"buttons", buttons}};
    }

    nlohmann::json pathOf(engine::Node* n) const {
        for (const auto& [node, path] : paths_)
            if (node == n) return path;
        return n->name();  // outside the windows: an ad's screen, the game world
    }

    nlohmann::json& out_;
    int order_ = 0;  // drawing order of elements and backdrops, bottom first
    std::vector<std::pair<engine::Node*, std::string>> paths_;
    std::vector<std::pair<engine::Node*, Element>> pending_;
};

}  // namespace

nlohmann::json LayoutDump::screenBox(const engine::ui::RectTransform& rect) {
    return boxOf(rect).json();
}

engine::Vec2 LayoutDump::neededSize(const engine::ui::Text& t, float width) {
    return block(t, width).size;
}

engine::TextMetrics::Block LayoutDump::block(const engine::ui::Text& t, float width) {
    // Tags are stripped first so that markup takes up no width. A label that does not wrap passes
    // 0 in place of its width.
    return engine::TextMetrics::measureWrapped(engine::ui::Text::stripTags(t.text()), t.fontSize(), t.bold(),
                                               t.wrap() ? width : 0.0f);
}

nlohmann::json LayoutDump::build(const Windows& windows) {
    // The four sections start as empty objects, so a reader finds them even when no window shows
    // anything of that kind.
    nlohmann::json out = {{"texts", nlohmann::json::object()},
                          {"elements", nlohmann::json::object()},
                          {"rows", nlohmann::json::object()},
                          {"backdrops", nlohmann::json::object()}};
    const engine::Vec2 canvas = engine::Screen::canvasSize();
    // Converting the frame's two pixel corners gives its design box, which may start away from (0,
    // 0) when the canvas does not fill the frame.
    const engine::Vec2 topLeft = engine::Screen::pixelToDesign({0, 0});
    const engine::Vec2 bottomRight =
        engine::Screen::pixelToDesign({static_cast<float>(engine::Screen::pixelWidth()),
                                       static_cast<float>(engine::Screen::pixelHeight())});
    out["screen"] = {{"pixels", {engine::Screen::pixelWidth(), engine::Screen::pixelHeight()}},
                     {"canvas", {canvas.x, canvas.y}},
                     {"frame", {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}}};
    Walker walker(out);
    for (const auto& [name, node] : windows)
        if (node) walker.walk(node, name, nullptr);
    walker.resolveHits();
    return out;
}

}  // namespace game
