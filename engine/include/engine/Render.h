// The drawing contract between components and the renderer.
// A component that draws derives from Drawable and describes itself to a RenderContext; the
// renderer walks the scene in tree order (sibling order is drawing order): first the world,
// seen through the Camera, then every Canvas (the UI) over it. Coordinates handed to the
// context are in the space of the pass: world units for the world, canvas units (y up, origin
// at the canvas centre) for the UI; `transform` maps the node's local space into that space.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom left corner in local space
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
inline std::span<const EnumName> enumNames(FillMethod) {
    static constexpr EnumName kNames[] = {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}};
    return kNames;
}

struct SpriteDraw {
    std::string_view sprite;   // resource path, e.g. "ui/btn_green"
    Affine2D transform;        // local -> pass space
    Rect rect;                 // where the sprite goes, in local space
    Color color{};             // multiplied with the picture, alpha included
    bool grey = false;         // the grey material: draw desaturated
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;      // 0..1 of the picture shown
    int fillOrigin = 0;        // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    // Nine-slice borders in picture pixels (left, bottom, right, top); all 0 draws it stretched.
    float border[4] = {0, 0, 0, 0};
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
inline std::span<const EnumName> enumNames(TextAlign) {
    static constexpr EnumName kNames[] = {{"TopLeft", 0}, {"Top", 1},        {"TopRight", 2},
                                          {"Left", 3},    {"Center", 4},     {"Right", 5},
                                          {"BottomLeft", 6}, {"Bottom", 7}, {"BottomRight", 8}};
    return kNames;
}

struct TextDraw {
    std::string_view text;     // UTF-8; may hold <color=#rrggbb>..</color> rich-text tags
    Affine2D transform;
    Rect rect;                 // the label's box in local space
    float fontSize = 32;       // canvas units
    Color color{};
    TextAlign align = TextAlign::Center;
    bool wrap = true;          // break lines at the box's width
    bool bold = false;
    float outline = 0;         // outline width in canvas units, 0 for none
    Color outlineColor{0, 0, 0, 1};
};

struct Vertex {
    Vec2 position;  // local space
    Color color{};
    Vec2 uv;        // 0..1 over the sprite, (0, 0) at its bottom left
};

struct GeometryDraw {
    std::string_view sprite;   // empty: plain colour
    Affine2D transform;
    const std::vector<Vertex>* vertices = nullptr;
    const std::vector<int>* indices = nullptr;  // triangles
    bool grey = false;
};

class RenderContext {
public:
    virtual ~RenderContext() = default;
    virtual void drawSprite(const SpriteDraw& draw) = 0;
    virtual void drawText(const TextDraw& draw) = 0;
    virtual void drawGeometry(const GeometryDraw& draw) = 0;
    // Limits drawing to a rectangle of pass space until the matching pop (scroll views).
    virtual void pushClip(const Affine2D& transform, const Rect& rect) = 0;
    virtual void popClip() = 0;
};

// Mixin for components that draw. The renderer calls draw() for active and enabled components,
// before the node's children, and drawAfterChildren() once the children are drawn: a scroll
// view pushes its viewport clip in draw() and pops it there, so the clip covers its content.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void draw(RenderContext& context) const = 0;
    virtual void drawAfterChildren(RenderContext& context) const { (void)context; }
};

// Text metrics, answered by the renderer's font engine (a rough estimate when none is loaded).
class TextMetrics {
public:
    // Size in canvas units of a single line of text (rich-text tags not counted).
    static Vec2 measureLine(std::string_view text, float fontSize, bool bold = false);
    // The block a text takes when wrapped at `width` (0: no wrapping) as the renderer wraps it:
    // paragraphs at line feeds, lines broken only where the line breaker allows (between words,
    // and between the characters of Chinese and Japanese). A stretch with no break in it keeps
    // its whole width, so a word too wide for the box shows as wider than the box.
    struct Block {
        Vec2 size;
        int lines = 0;
    };
    static Block measureWrapped(std::string_view text, float fontSize, bool bold, float width);
    using Measurer = Vec2 (*)(std::string_view, float, bool);
    static void setMeasurer(Measurer measurer);
    // Characters of the text the font has no glyph for (0 when no font is loaded).
    static int missingGlyphs(std::string_view text, bool bold = false);
    using GlyphCounter = int (*)(std::string_view, bool);
    static void setGlyphCounter(GlyphCounter counter);
    // The language of the texts shown, as a BCP 47 tag ("ja", "zh-TW"; empty at start): it
    // picks the CJK face whose forms its readers expect and tunes line breaking.
    static void setLanguage(std::string language);
    static const std::string& language();
};

}  // namespace engine
