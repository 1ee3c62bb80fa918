/*
 * Drawing helpers over cairo that share one convention: the shape functions add an outline to the
 * context's path, the source functions set what will be painted, and a later fill or stroke puts
 * both on the surface. Effects work on a scratch canvas as large as the target: the shape is drawn
 * there, its pixels are blurred in place and the result is composited back. Text takes the same
 * shadow route before its outline and gradient fill. As path and source live in the context, a
 * leftover path joins the next fill unless it is cleared first.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

Rgba hex(uint32_t rgb, double a) {
    return Rgba{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// Linear in all four channels: t = 0 gives x and t = 1 gives y. t is not clamped, so values
// outside 0 to 1 overshoot.
Rgba mix(Rgba x, Rgba y, double t) {
    return Rgba{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// The initialisers run in the order the members are declared in the class, so surface_ has to stay
// declared before cr_, which is created from it.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::paint(const Canvas& other, double x, double y, double alpha) {
    cairo_surface_flush(other.surface());
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.surface(), x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void setColor(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

static void addStops(cairo_pattern_t* p, Stops stops) {
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

void linearSource(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    // The context takes its own reference to the pattern, so the destroy below drops only the
    // local one.
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void radialSource(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                  Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    addStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limiting the radius to half the shorter side keeps the corner arcs from crossing: 472 x 30
    // with r = 15 becomes a pill.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Undoing the uneven scale here lets the caller stroke with an even line width; the path
    // survives the restore. Neither radius may be zero, as cairo rejects such a scale.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // Outer and inner corners alternate every pi / points. With 5 points that is 36 degrees: i
        // = 0 sits at -90, which is up because y grows downwards, and i = 1 at -54.
        double a = -M_PI / 2 + i * M_PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double x, double y, double w, double h) {
    // Two lobes drawn with cubic curves meeting in a point at the bottom centre.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + w * 0.5, y + h * 0.28);
    cairo_curve_to(cr, x + w * 0.5, y + h * 0.02, x + w * 0.02, y - h * 0.06, x + w * 0.02, y + h * 0.33);
    cairo_curve_to(cr, x + w * 0.02, y + h * 0.62, x + w * 0.38, y + h * 0.80, x + w * 0.5, y + h);
    cairo_curve_to(cr, x + w * 0.62, y + h * 0.80, x + w * 0.98, y + h * 0.62, x + w * 0.98, y + h * 0.33);
    cairo_curve_to(cr, x + w * 0.98, y - h * 0.06, x + w * 0.5, y + h * 0.02, x + w * 0.5, y + h * 0.28);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
    cairo_new_sub_path(cr);
    bool first = true;
    for (const auto& [x, y] : pts) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// One horizontal or vertical box pass over premultiplied ARGB: blurring premultiplied data keeps
// colours right at the soft edge, where alpha goes to zero.
static void boxPass(std::vector<uint32_t>& src, std::vector<uint32_t>& dst, int w, int h, int r,
                    bool horizontal) {
    const int n = horizontal ? w : h, lines = horizontal ? h : w;
    const int win = 2 * r + 1;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> uint32_t& {
            return horizontal ? src[static_cast<size_t>(l) * w + i] : src[static_cast<size_t>(i) * w + l];
        };
        auto out = [&](int i) -> uint32_t& {
            return horizontal ? dst[static_cast<size_t>(l) * w + i] : dst[static_cast<size_t>(i) * w + l];
        };
        // A running sum per byte makes the cost independent of r. Pixels beyond the ends add
        // nothing but still count in win, so the edges fade. With r = 1 the row 0, 255, 0 becomes
        // 85, 85, 85, since (255 + 1) / 3 is 85.
        long sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= n) return;
            uint32_t p = at(i);
            for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<long>((p >> (8 * c)) & 0xff);
        };
        for (int i = -r; i <= r; ++i) add(i, 1);
        for (int i = 0; i < n; ++i) {
            uint32_t p = 0;
            for (int c = 0; c < 4; ++c) {
                long v = (sum[c] + win / 2) / win;
                p |= static_cast<uint32_t>(std::clamp(v, 0L, 255L)) << (8 * c);
            }
            out(i) = p;
            // The pixel leaving the window is read again from src, so src and dst must be
            // different buffers; otherwise a blurred value would be subtracted.
            add(i - r, -1);
            add(i + r + 1, 1);
        }
    }
}

void blur(Canvas& canvas, int radius) {
    if (radius <= 0) return;
    cairo_surface_t* s = canvas.surface();
    // Pending drawing must reach the pixels before they are read directly; mark_dirty at the end
    // tells cairo that they changed.
    cairo_surface_flush(s);
    const int w = canvas.width(), h = canvas.height();
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<uint32_t> a(static_cast<size_t>(w) * h), b(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[static_cast<size_t>(y) * w + x] = *reinterpret_cast<uint32_t*>(data + y * stride + x * 4);
    // Three box passes of a third of the radius each approximate a gaussian.
    const int r = std::max(1, radius / 3);
    // Each round goes from a to b and back, so the result ends in a. Radius 14 gives r = 4, a
    // total reach of 12 pixels; radii 1 to 5 give r = 1.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, b, w, h, r, true);
        boxPass(b, a, w, h, r, false);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = a[static_cast<size_t>(y) * w + x];
    cairo_surface_mark_dirty(s);
}

void shadowOf(Canvas& target, const std::function<void(Canvas&)>& draw, double dx, double dy, int radius,
              Rgba color) {
    Canvas layer(target.width(), target.height());
    draw(layer);
    blur(layer, radius);
    cairo_t* cr = target.cr();
    cairo_save(cr);
    setColor(cr, color);
    // The mask uses only the layer's alpha, multiplied by that of color, so the colours that draw
    // used do not matter.
    cairo_mask_surface(cr, layer.surface(), dx, dy);
    cairo_restore(cr);
}

void softShadow(Canvas& target, const PathFn& shape, double dx, double dy, int radius, Rgba color) {
    shadowOf(
        target,
        [&](Canvas& layer) {
            // No source is set because a new context paints opaque black, which gives the mask
            // full coverage inside the shape.
            shape(layer.cr());
            cairo_fill(layer.cr());
        },
        dx, dy, radius, color);
}

void glow(Canvas& target, const PathFn& shape, int radius, Rgba color) {
    Canvas layer(target.width(), target.height());
    shape(layer.cr());
    setColor(layer.cr(), color);
    cairo_fill(layer.cr());
    blur(layer, radius);
    cairo_t* cr = target.cr();
    cairo_save(cr);
    // Adding instead of covering means the glow can only brighten what lies below it.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_source_surface(cr, layer.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void fillOutlined(cairo_t* cr, const PathFn& shape, Rgba outline, double width) {
    cairo_new_path(cr);
    shape(cr);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, width);
    // The stroke is centred on the edge, so a width of 3 hides 1.5 of the fill. It also consumes
    // the path.
    cairo_stroke(cr);
    cairo_restore(cr);
}

static void selectFont(cairo_t* cr, const TextStyle& style) {
    cairo_select_font_face(cr, style.serif ? "DejaVu Serif" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, style.size);
}

double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style) {
    cairo_save(cr);
    selectFont(cr, style);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    return ext.width;
}

void drawText(Canvas& canvas, const std::string& text, double cx, double cy, const TextStyle& styleIn) {
    cairo_t* cr = canvas.cr();
    TextStyle style = styleIn;
    if (style.maxWidth > 0) {
        const double w = textWidth(cr, text, style);
        // Ink width grows about in step with size, so one scaling will do: ink 940 wide with
        // maxWidth 470 turns size 84 into 42.
        if (w > style.maxWidth) style.size *= style.maxWidth / w;
    }
    cairo_save(cr);
    selectFont(cr, style);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Cairo places text by its baseline origin, so the bearings are taken off to centre the ink.
    // With cy = 100, height 30 and y_bearing -30 the baseline is 115 and the ink spans 85 to 115.
    const double x = cx - ext.width / 2 - ext.x_bearing;
    const double y = cy - ext.height / 2 - ext.y_bearing;
    auto path = [&](cairo_t* c) {
        cairo_move_to(c, x, y);
        selectFont(c, style);
        cairo_text_path(c, text.c_str());
    };
    if (style.shadow.a > 0) {
        shadowOf(
            canvas,
            [&](Canvas& layer) {
                path(layer.cr());
                cairo_set_line_width(layer.cr(), style.outlineWidth * 2);
                cairo_stroke_preserve(layer.cr());
                cairo_fill(layer.cr());
            },
            0, style.shadowDy, 4, style.shadow);
    }
    if (style.outlineWidth > 0) {
        cairo_new_path(cr);
        path(cr);
        setColor(cr, style.outline);
        // The inner half of the stroke is covered by the fill that follows, so doubling the width
        // leaves outlineWidth visible outside the letters.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    path(cr);
    linearSource(cr, 0, y + ext.y_bearing, 0, y + ext.y_bearing + ext.height,
                 {{0.0, style.top}, {1.0, style.bottom}});
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
