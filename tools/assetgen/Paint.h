// Drawing toolkit of the artwork generator: a cairo canvas that owns its surface, colours,
// common shapes, gradients, blurred soft shadows and outlined text.
// Everything here is deterministic: the same calls give byte-identical PNGs on every run, so the
// committed pictures only change when a drawing does.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
Rgba hex(uint32_t rgb, double a = 1.0);
Rgba mix(Rgba x, Rgba y, double t);
inline Rgba lighten(Rgba c, double t) {
    return mix(c, Rgba{1, 1, 1, c.a}, t);
}
inline Rgba darken(Rgba c, double t) {
    return mix(c, Rgba{0, 0, 0, c.a}, t);
}
inline Rgba withAlpha(Rgba c, double a) {
    return Rgba{c.r, c.g, c.b, a};
}

// An ARGB32 canvas; the cairo context is ready to draw with antialiasing on.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Paints another canvas of any size with its top-left at (x, y).
    void paint(const Canvas& other, double x = 0, double y = 0, double alpha = 1.0);

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

using PathFn = std::function<void(cairo_t*)>;
using Stops = std::initializer_list<std::pair<double, Rgba>>;

void setColor(cairo_t* cr, Rgba c);
void linearSource(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops);
void radialSource(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                  Stops stops);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Five-pointed (or n-pointed) star centred on (cx, cy), first point straight up.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
// A heart whose bounding box is w x h with its top-left at (x, y).
void heart(cairo_t* cr, double x, double y, double w, double h);
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts);

// Blurs the canvas in place (three box passes, close to a gaussian of the given radius).
void blur(Canvas& canvas, int radius);
// Paints a blurred copy of the shape filled with colour, offset by (dx, dy): the soft shadow
// under panels, buttons and items.
void softShadow(Canvas& target, const PathFn& shape, double dx, double dy, int radius, Rgba color);
// Draws anything into a scratch layer, blurs it and paints its coverage in one colour, offset by
// (dx, dy): the shadow of any drawing, text included.
void shadowOf(Canvas& target, const std::function<void(Canvas&)>& draw, double dx, double dy, int radius,
              Rgba color);
// A soft glow: the shape blurred and painted with an additive-looking light colour.
void glow(Canvas& target, const PathFn& shape, int radius, Rgba color);

// Fills the shape with the current source, then strokes an outline of the given width inside
// and outside the edge. Keeps the path untouched for the caller's next step.
void fillOutlined(cairo_t* cr, const PathFn& shape, Rgba outline, double width);

// Bold DejaVu text centred on (cx, cy) (the centre of its ink box): a thick outline behind, a
// vertical gradient fill and an optional drop shadow.
struct TextStyle {
    double size = 40;
    Rgba top{1, 1, 1, 1};
    Rgba bottom{0.9, 0.9, 0.9, 1};
    Rgba outline{0, 0, 0, 1};
    double outlineWidth = 6;
    Rgba shadow{0, 0, 0, 0.35};
    double shadowDy = 4;
    bool serif = false;
    double maxWidth = 0;  // when set, the size shrinks until the ink fits this width
};
void drawText(Canvas& canvas, const std::string& text, double cx, double cy, const TextStyle& style);
// Width of the ink of a text in the given style, for fitting banners.
double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style);

}  // namespace assetgen
