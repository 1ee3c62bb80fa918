// LayoutDump: what the open windows put on the screen, as the state dump's "layout" section,
// for checks that read a picture's geometry rather than its pixels (the gallery's).
//   - "screen": the frame in pixels, the canvas in design units, and the whole frame's box in
//     design coordinates (wider than the canvas where the letterbox adds side bars);
//   - "texts": every shown label with its box on the screen, the label's own size, the size its
//     text needs there (both in the label's units), its font size and line count, and how many
//     of its characters the font has no glyph for;
//   - "elements": every shown button, event trigger and input field with its box, whether it
//     is interactable, and which element a tap at its centre reaches (the hit test's answer);
//   - "rows": every container with two or more buttons side by side, with its own box and the
//     boxes of the buttons shown in it;
//   - "backdrops": the full-screen dims and backgrounds of the windows, with their boxes.
// Elements and backdrops carry their drawing order ("order", bottom first), so a check can
// tell what a dim is meant to cover.
// Boxes are design coordinates, x y width height, with the scale and rotation of the moment.
// Elements inside a scroll view that its viewport clips away are left out: nobody can tap them.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/Render.h"

namespace engine {
class Node;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class LayoutDump {
public:
    // The windows to describe, bottom first, each under its class name.
    using Windows = std::vector<std::pair<std::string, engine::Node*>>;
    static nlohmann::json build(const Windows& windows);

    // The box a rectangle lands in on the screen.
    static nlohmann::json screenBox(const engine::ui::RectTransform& rect);
    // The size a label's text needs when it wraps at `width` as the renderer wraps it (where
    // the line breaker allows, a stretch too long for the width on a line of its own), in the
    // label's own units, and the lines it takes.
    static engine::Vec2 neededSize(const engine::ui::Text& t, float width);
    static engine::TextMetrics::Block block(const engine::ui::Text& t, float width);
};

}  // namespace game
