// Everything small that sits on or around the board: the rim items and the halves they fall
// apart into, the crack marks, the hit and break particles, and the HUD marks (knives,
// hearts, level progress, boss).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Art.h"
#include "Rng.h"

namespace assetgen {

namespace pal = palette;

namespace {

void paintApple(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    // Kept as a path builder in units of r. The lobes rise to about 0.82 r above the centre and
    // the dip between them lies at 0.62 r.
    auto body = [&](cairo_t* p) {
        // Two overlapping lobes give the apple its dip at the top.
        cairo_new_sub_path(p);
        cairo_move_to(p, cx, cy - r * 0.62);
        cairo_curve_to(p, cx + r * 0.4, cy - r * 1.02, cx + r * 1.08, cy - r * 0.8, cx + r * 1.0,
                       cy - r * 0.05);
        cairo_curve_to(p, cx + r * 0.95, cy + r * 0.7, cx + r * 0.45, cy + r * 1.0, cx + r * 0.2,
                       cy + r * 0.92);
        cairo_curve_to(p, cx + r * 0.1, cy + r * 0.88, cx - r * 0.1, cy + r * 0.88, cx - r * 0.2,
                       cy + r * 0.92);
        cairo_curve_to(p, cx - r * 0.45, cy + r * 1.0, cx - r * 0.95, cy + r * 0.7, cx - r * 1.0,
                       cy - r * 0.05);
        cairo_curve_to(p, cx - r * 1.08, cy - r * 0.8, cx - r * 0.4, cy - r * 1.02, cx, cy - r * 0.62);
        cairo_close_path(p);
    };
    body(cr);
    // The highlight's centre lies up and to the left of the apple's, so the light seems to come
    // from there. The path is kept after the fill for the outline.
    radialSource(cr, cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r * 1.1,
                 {{0.0, hex(0xff8a70)}, {0.45, pal::appleRed}, {1.0, hex(0x9a1410)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x5a0a08));
    // The outline scales with r but never drops below 1.5 px: r = 24 gives 1.68, while anything
    // under about 21.4 gets the minimum.
    cairo_set_line_width(cr, std::max(1.5, r * 0.07));
    cairo_stroke(cr);
    // Stem and leaf.
    cairo_move_to(cr, cx, cy - r * 0.55);
    // The stem starts at 0.55 r above the centre, inside the body, and is drawn after it, so it
    // seems to grow out of the dip.
    cairo_curve_to(cr, cx, cy - r * 0.8, cx + r * 0.05, cy - r * 1.0, cx + r * 0.15, cy - r * 1.1);
    setColor(cr, hex(0x5a3418));
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + r * 0.08, cy - r * 0.85);
    cairo_curve_to(cr, cx + r * 0.3, cy - r * 1.25, cx + r * 0.8, cy - r * 1.15, cx + r * 0.85,
                   cy - r * 0.95);
    cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.7, cx + r * 0.25, cy - r * 0.72, cx + r * 0.08,
                   cy - r * 0.85);
    cairo_close_path(cr);
    linearSource(cr, 0, cy - r * 1.2, 0, cy - r * 0.7, {{0.0, hex(0xa8f070)}, {1.0, hex(0x3a9a20)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x1f5a10));
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    cairo_stroke(cr);
    // Shine.
    ellipse(cr, cx - r * 0.45, cy - r * 0.3, r * 0.16, r * 0.28);
    setColor(cr, Rgba{1, 1, 1, 0.6});
    cairo_fill(cr);
}

// One half of the apple, cut down the middle: side -1 keeps the left half, +1 the right; the
// cut face shows the flesh and a seed.
void paintAppleHalf(Canvas& c, double cx, double cy, double r, int side) {
    cairo_t* cr = c.cr();
    // The whole apple is painted on a scratch canvas of the same size and copied through a clip,
    // so that a half lines up exactly with the uncut picture.
    Canvas whole(c.width(), c.height());
    paintApple(whole, cx, cy, r);
    cairo_save(cr);
    // The left half is cut at the canvas's middle and the right half at cx. The halves fit
    // together when cx is half the width, as with cx = 32 on the 64 px canvas.
    cairo_rectangle(cr, side < 0 ? 0 : cx, 0, c.width() / 2.0, c.height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, whole.surface(), 0, 0);
    cairo_paint(cr);
    // Flesh: a flat face along the cut.
    cairo_new_path(cr);
    // The ellipse is centred on the cut and the clip is still active, so half of it remains, with
    // its flat side along the cut.
    ellipse(cr, cx, cy + r * 0.12, r * 0.3, r * 0.78);
    linearSource(cr, cx - r * 0.3, 0, cx + r * 0.3, 0, {{0.0, hex(0xfff6d0)}, {1.0, hex(0xf0d890)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xc04a20));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The seed is moved towards the kept side by 0.08 r with a radius of 0.07 r, just enough to
    // clear the cut and stay whole.
    ellipse(cr, cx + side * r * 0.08, cy + r * 0.1, r * 0.07, r * 0.14);
    setColor(cr, hex(0x4a2a10));
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintSnowflake(Canvas& c, double cx, double cy, double r, bool withGlow) {
    cairo_t* cr = c.cr();
    // Adds the six arms to the path without drawing. Points are transformed as they are added, so
    // the shape survives the restore and the caller can stroke it in plain canvas coordinates.
    auto arms = [&](cairo_t* p) {
        for (int i = 0; i < 6; ++i) {
            cairo_save(p);
            cairo_translate(p, cx, cy);
            cairo_rotate(p, i * M_PI / 3);
            cairo_move_to(p, 0, 0);
            cairo_line_to(p, 0, -r);
            for (double d : {0.45, 0.72}) {
                // Side branches leave the arm at 45 degrees and get shorter further out: l is
                // 0.279 r at d = 0.45 and 0.230 r at d = 0.72. The outer tips reach 0.95 r, still
                // within the arm's length.
                double l = r * (0.36 - d * 0.18);
                cairo_move_to(p, 0, -r * d);
                cairo_line_to(p, l, -r * d - l);
                cairo_move_to(p, 0, -r * d);
                cairo_line_to(p, -l, -r * d - l);
            }
            cairo_restore(p);
        }
    };
    if (withGlow) {
        glow(
            c, [&](cairo_t* p) { circle(p, cx, cy, r * 0.85); }, static_cast<int>(r * 0.4),
            Rgba{0.4, 0.75, 1.0, 0.35});
    }
    // The wide blue stroke comes first and the white one at half its width goes on top, leaving a
    // blue rim of 0.065 r on both sides, about 1.7 px at r = 26. The arms are built again because
    // a stroke consumes the path.
    arms(cr);
    setColor(cr, hex(0x1f6fb8));
    cairo_set_line_width(cr, r * 0.26);
    cairo_stroke(cr);
    arms(cr);
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, r * 0.13);
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.16);
    setColor(cr, hex(0xd8f0ff));
    cairo_fill(cr);
}

// Unlike the painters that take a centre, this one takes the top left corner and size of the
// heart's box. The outline straddles the shape, so about half its width falls outside: 1.4 px at w
// = 48.
void paintHeart(Canvas& c, double x, double y, double w, double h, Rgba top, Rgba bottom, Rgba line) {
    cairo_t* cr = c.cr();
    heart(cr, x, y, w, h);
    radialSource(cr, x + w * 0.3, y + h * 0.3, w * 0.05, x + w * 0.5, y + h * 0.5, w * 0.7,
                 {{0.0, lighten(top, 0.35)}, {0.4, top}, {1.0, bottom}});
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, std::max(1.5, w * 0.06));
    cairo_stroke(cr);
    ellipse(cr, x + w * 0.27, y + h * 0.3, w * 0.09, h * 0.13);
    setColor(cr, Rgba{1, 1, 1, 0.7});
    cairo_fill(cr);
}

void paintBomb(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    // Fuse.
    cairo_move_to(cr, cx + r * 0.45, cy - r * 0.75);
    // The fuse is painted before the ball because it starts inside it, 0.87 r from the centre. The
    // ball then hides that end.
    cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.1, cx + r * 0.95, cy - r * 1.0, cx + r * 1.0, cy - r * 1.25);
    setColor(cr, hex(0x6a4a2a));
    cairo_set_line_width(cr, r * 0.14);
    cairo_stroke(cr);
    circle(cr, cx, cy, r);
    radialSource(cr, cx - r * 0.4, cy - r * 0.4, r * 0.05, cx, cy, r,
                 {{0.0, hex(0x8a8f9a)}, {0.35, hex(0x3a3d46)}, {1.0, hex(0x101116)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x050507));
    cairo_set_line_width(cr, std::max(1.5, r * 0.07));
    cairo_stroke(cr);
    // Cap where the fuse enters.
    cairo_save(cr);
    // The cap sits 0.84 r from the centre, and its tilt of 0.6 radians roughly follows the outward
    // direction there, so it looks seated on the ball.
    cairo_translate(cr, cx + r * 0.5, cy - r * 0.68);
    cairo_rotate(cr, 0.6);
    roundedRect(cr, -r * 0.24, -r * 0.16, r * 0.48, r * 0.3, r * 0.06);
    linearSource(cr, 0, -r * 0.16, 0, r * 0.14, {{0.0, hex(0xb8bec8)}, {1.0, hex(0x4a505a)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x101116));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    ellipse(cr, cx - r * 0.38, cy - r * 0.38, r * 0.22, r * 0.14);
    setColor(cr, Rgba{1, 1, 1, 0.45});
    cairo_fill(cr);
    // Spark at the end of the fuse.
    const double sx = cx + r * 1.0, sy = cy - r * 1.25;
    // The glow, the yellow star and the white core are stacked in that order. They lie up and to
    // the right of the ball by r and 1.25 r, so the caller must leave room on that side.
    glow(
        c, [&](cairo_t* p) { circle(p, sx, sy, r * 0.25); }, static_cast<int>(r * 0.3),
        Rgba{1, 0.6, 0.1, 0.8});
    star(cr, sx, sy, r * 0.3, r * 0.12, 6);
    setColor(cr, hex(0xffe25a));
    cairo_fill(cr);
    circle(cr, sx, sy, r * 0.08);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
}

// Crack marks spread upwards from the impact point (48, 88): into the board, the way a stuck
// knife points, so nothing of them shows outside the board's edge. Each crack is a wedge that
// is widest at the impact and runs out to a point through a few sharp kinks; many thin wavy
// lines from one point read as a twig rather than a split.
// Builds the wedge path; returns the polyline point nearest half its length, where a fork may
// start.
std::pair<double, double> crackWedge(cairo_t* cr, double x, double y, double a, double len, double width,
                                     Rng& rng) {
    // Expects len to be above zero: the taper below divides by the number of points less one, and
    // a single point would make that zero.
    std::vector<std::pair<double, double>> pts{{x, y}};
    double zig = rng.chance(0.5) ? 1 : -1;
    for (double d = 0; d < len;) {
        // The last step is cut to what remains, so the steps add up to len. A length of 34 might
        // split into 12, 12 and 10, giving four points.
        const double step = std::min(len - d, rng.range(9, 16));
        // The turns alternate between left and right, which gives sharp kinks while the crack
        // still keeps roughly to its first heading.
        a += zig * rng.range(0.2, 0.45);
        zig = -zig;
        x += step * std::cos(a), y += step * std::sin(a);
        d += step;
        pts.emplace_back(x, y);
    }
    cairo_new_path(cr);
    const size_t n = pts.size();
    // Walks the points forwards along one edge and, on the second call, backwards along the other,
    // so the two calls together trace one closed outline. With the path just cleared, the first
    // cairo_line_to acts as a move.
    auto side = [&](int sign) {
        for (size_t k = 0; k < n; ++k) {
            size_t i = sign > 0 ? k : n - 1 - k;
            // The direction at a point is taken from its neighbours on both sides, clamped at the
            // ends. The test for zero matters because i is unsigned and would wrap round.
            size_t j = std::min(i + 1, n - 1), h = i == 0 ? 0 : i - 1;
            double dx = pts[j].first - pts[h].first, dy = pts[j].second - pts[h].second;
            double l = std::max(1e-6, std::hypot(dx, dy));
            // The half width falls evenly to zero: four points get factors of 1, 2/3, 1/3 and 0.
            // At the last point both edges meet in a tip.
            double w = width * 0.5 * (1.0 - static_cast<double>(i) / (n - 1));
            cairo_line_to(cr, pts[i].first - sign * dy / l * w, pts[i].second + sign * dx / l * w);
        }
    };
    side(1);
    side(-1);
    cairo_close_path(cr);
    // Chosen by index rather than by measured length: five points return the third.
    return pts[n / 2];
}

// Strengths 1, 2 and 3 give 2, 3 and 5 cracks with a reach of 34, 48 and 62 px. The same strength
// and seed give the same picture again.
void paintCrack(Canvas& c, int strength, uint32_t seed) {
    cairo_t* cr = c.cr();
    Rng rng(seed);
    const double ox = 48, oy = 88;
    const int lines = strength == 1 ? 2 : strength == 2 ? 3 : 5;
    const double reach = 20 + strength * 14;
    for (int pass = 0; pass < 2; ++pass) {
        // The generator is restarted with the same seed for both passes, so the pale edge of pass
        // 0 and the dark crack of pass 1 take the same shape. This holds only while both passes
        // draw the same random numbers in the same order.
        Rng g(seed * 7 + 1);
        for (int i = 0; i < lines; ++i) {
            const double spread = 2.4;
            // Straight up is -pi/2 because y points down. The cracks share a fan of 2.4 radians
            // evenly: three of them start at -0.8, 0 and 0.8 from upright, and each is then nudged
            // by up to 0.2.
            double a = -M_PI / 2 - spread / 2 + spread * (i + 0.5) / lines + g.range(-0.2, 0.2);
            // Long and short cracks alternate. With a reach of 62, even ones run from about 50 to
            // 62 px and odd ones from 28 to 43.
            double len = reach * (i % 2 ? g.range(0.45, 0.7) : g.range(0.8, 1.0));
            const double w = 2.0 + strength * 0.8;
            std::pair<double, double> mid;
            if (pass == 0) {
                cairo_save(cr);
                // The pale copy is a little wider and moved down and to the right, so a thin light
                // edge shows beside the dark crack. The returned fork point is not affected by the
                // shift.
                cairo_translate(cr, 0.8, 1.2);
                mid = crackWedge(cr, ox, oy, a, len, w * 1.2, g);
                setColor(cr, Rgba{1, 0.95, 0.85, 0.35});
                cairo_fill(cr);
                cairo_restore(cr);
            } else {
                mid = crackWedge(cr, ox, oy, a, len, w, g);
                setColor(cr, Rgba{0.13, 0.07, 0.03, 0.85});
                cairo_fill(cr);
            }
            // Heavier cracks fork once, about halfway along.
            if (strength >= 2 && i % 2 == 0) {
                double ba = a + (i < lines / 2 ? -0.7 : 0.7);
                // The fork is built in pass 0 too, though its path is then thrown away: building
                // it draws random numbers, and without them the later cracks would differ between
                // passes. In pass 1 it is filled with the dark colour already set for the main
                // crack.
                crackWedge(cr, mid.first, mid.second, ba, len * 0.4, w * 0.55, g);
                if (pass == 1)
                    cairo_fill(cr);
                else
                    cairo_new_path(cr);
            }
        }
    }
    (void)rng;
}

// A small upright knife for the HUD's knife marks.
void knifeMarkPath(cairo_t* cr) {
    // Coordinates are fixed for a 26 x 40 canvas. Blade, guard and handle overlap by half a pixel,
    // so no seams show, and as one path they are filled in one go, which keeps a translucent fill
    // even.
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 24);
    cairo_line_to(cr, 9, 8);
    cairo_curve_to(cr, 9, 5, 10, 3, 11, 1.5);
    cairo_curve_to(cr, 14, 4, 16, 10, 16, 16);
    cairo_line_to(cr, 16, 24);
    cairo_close_path(cr);
    roundedRect(cr, 5.5, 23.5, 14, 3.5, 1.5);
    roundedRect(cr, 9.5, 26.5, 6, 12, 2.5);
}

// The skull is s wide at the temples, with its crown about 0.4 s above cy and its jaw 0.5 s below.
// Callers can use this to fit it on a badge.
void paintSkull(cairo_t* cr, double cx, double cy, double s, Rgba bone, Rgba line) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.5, cy + s * 0.05);
    cairo_curve_to(cr, cx - s * 0.62, cy - s * 0.55, cx + s * 0.62, cy - s * 0.55, cx + s * 0.5,
                   cy + s * 0.05);
    cairo_curve_to(cr, cx + s * 0.48, cy + s * 0.22, cx + s * 0.32, cy + s * 0.26, cx + s * 0.3,
                   cy + s * 0.34);
    cairo_line_to(cr, cx + s * 0.28, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.28, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.34);
    cairo_curve_to(cr, cx - s * 0.32, cy + s * 0.26, cx - s * 0.48, cy + s * 0.22, cx - s * 0.5,
                   cy + s * 0.05);
    cairo_close_path(cr);
    setColor(cr, bone);
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, std::max(1.5, s * 0.06));
    cairo_stroke(cr);
    for (int sx : {-1, 1}) {
        ellipse(cr, cx + sx * s * 0.2, cy - s * 0.04, s * 0.13, s * 0.15);
        setColor(cr, line);
        cairo_fill(cr);
    }
    // The nose has no colour of its own: it uses the source left by the eye sockets, as do the
    // tooth gaps after it.
    polygon(cr, {{cx, cy + s * 0.12}, {cx + s * 0.07, cy + s * 0.24}, {cx - s * 0.07, cy + s * 0.24}});
    cairo_fill(cr);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * s * 0.11, cy + s * 0.36);
        cairo_line_to(cr, cx + i * s * 0.11, cy + s * 0.5);
    }
    cairo_set_line_width(cr, std::max(1.0, s * 0.04));
    cairo_stroke(cr);
}

// The gradient keeps one colour and fades its alpha to zero at the circle's edge, so no rim shows.
// At 35 percent of the radius 70 percent of the starting alpha remains: 0.63 for a start of 0.9.
void softDot(Canvas& c, double cx, double cy, double r, Rgba inner) {
    cairo_t* cr = c.cr();
    circle(cr, cx, cy, r);
    radialSource(cr, cx, cy, 0, cx, cy, r,
                 {{0.0, inner}, {0.35, withAlpha(inner, inner.a * 0.7)}, {1.0, withAlpha(inner, 0)}});
    cairo_fill(cr);
}

void drawRimItems(Sink& sink) {
    sink.section("Rim items and their halves",
                 "Centred in their canvas. Halves share the canvas of the whole item, so a half "
                 "placed where the item was sits where that half of it was.");
    {
        Canvas c(64, 64);
        // The apple's centre is 3 px below the canvas's middle to make room for stem and leaf: the
        // stem ends near y = 8.6 and the body near y = 57. The halves must use the same centre and
        // radius.
        paintApple(c, 32, 35, 24);
        sink.save(c, "game/apple", "red apple with a leaf", "spApple, wheel and reward art");
        for (int side : {-1, 1}) {
            Canvas h(64, 64);
            paintAppleHalf(h, 32, 35, 24, side);
            sink.save(h, side < 0 ? "game/apple_half_1" : "game/apple_half_2",
                      side < 0 ? "left half of a cut apple" : "right half of a cut apple",
                      "dropApple children");
        }
    }
    {
        Canvas c(80, 52);
        paintCashNote(c, 40, 26, 72, 42, 0);
        sink.save(c, "game/cash", "dollar note", "spCash");
        // The halves tear along the same zigzag.
        for (int side : {-1, 1}) {
            Canvas h(80, 52);
            cairo_t* cr = h.cr();
            cairo_new_path(cr);
            // The clip region starts at the outer top corner, follows the tear down the middle in
            // six steps of about 8.7 px, and returns along the outer bottom corner. Both halves
            // use the same x values, so their torn edges interlock.
            cairo_move_to(cr, side < 0 ? 0 : 80, 0);
            const double zig[] = {40, 37, 43, 38, 42, 39, 41};
            for (int i = 0; i < 7; ++i) cairo_line_to(cr, zig[i], i * 52.0 / 6);
            cairo_line_to(cr, side < 0 ? 0 : 80, 52);
            cairo_close_path(cr);
            cairo_clip(cr);
            // Copies the finished note through the clip, so print and position match the whole
            // one.
            h.paint(c);
            sink.save(h, side < 0 ? "game/cash_half_1" : "game/cash_half_2",
                      side < 0 ? "left half of a torn note" : "right half of a torn note",
                      "dropCash children");
        }
    }
    {
        Canvas c(64, 64);
        paintSnowflake(c, 32, 32, 26, true);
        sink.save(c, "game/snow", "snowflake with a cold glow", "spSnow");
    }
    {
        Canvas c(60, 56);
        // The 48 x 42 box leaves 6 px at the sides and below and 8 px above, which holds the
        // outline.
        paintHeart(c, 6, 8, 48, 42, hex(0xff4a6a), hex(0xb0102a), hex(0x5a0814));
        sink.save(c, "game/heart", "red heart", "spHeart");
    }
    {
        Canvas c(72, 72);
        // The bomb is placed left of and below the middle because its spark lands at (56, 12),
        // with star points up to 7 px further out.
        paintBomb(c, 32, 42, 24);
        sink.save(c, "game/bomb", "black bomb with a lit fuse", "spBomb");
    }
}

void drawCracks(Sink& sink) {
    sink.section("Crack marks",
                 "96 x 96; the impact point is (48, 88) and the cracks spread upwards from it: "
                 "place the impact point where the knife's tip enters the board, turned like the knife.");
    const char* what[] = {"light crack", "medium crack", "heavy crack"};
    const char* use[] = {"spCrack1", "spCrack2", "spCrack3"};
    for (int i = 0; i < 3; ++i) {
        Canvas c(96, 96);
        // Indices 0 to 2 become strengths 1 to 3. The fixed seeds 41 to 43 give the pictures
        // different shapes that repeat from run to run.
        paintCrack(c, i + 1, 41 + i);
        sink.save(c, "game/crack_" + std::to_string(i + 1), what[i], use[i]);
    }
}

void drawParticles(Sink& sink) {
    sink.section("Particles and flashes",
                 "Small sprites for the effect templates; the white ones are meant to be tinted.");
    {
        Canvas c(16, 16);
        polygon(c.cr(), {{2, 6}, {9, 2}, {14, 7}, {11, 14}, {4, 12}});
        linearSource(c.cr(), 0, 2, 0, 14, {{0.0, pal::woodLight}, {1.0, pal::woodDark}});
        fillOutlined(
            c.cr(),
            [](cairo_t* p) {
                polygon(p, {{2, 6}, {9, 2}, {14, 7}, {11, 14}, {4, 12}});
            },
            pal::woodDeep, 1.2);
        sink.save(c, "game/particle_chip", "wood chip", "knifeIn hit burst");
    }
    {
        Canvas c(32, 32);
        // The gradient is made the current source first, since fillOutlined is passed the shape
        // and the outline's settings but no fill.
        linearSource(c.cr(), 0, 4, 0, 28, {{0.0, pal::woodLight}, {1.0, pal::woodMid}});
        fillOutlined(
            c.cr(),
            [](cairo_t* p) {
                polygon(p, {{3, 10}, {14, 3}, {29, 8}, {26, 22}, {15, 29}, {5, 22}});
            },
            pal::woodDeep, 1.5);
        cairo_move_to(c.cr(), 8, 14);
        cairo_line_to(c.cr(), 24, 12);
        cairo_move_to(c.cr(), 9, 20);
        cairo_line_to(c.cr(), 22, 19);
        setColor(c.cr(), withAlpha(pal::woodDark, 0.6));
        cairo_set_line_width(c.cr(), 1);
        cairo_stroke(c.cr());
        sink.save(c, "game/particle_splinter", "wood chunk", "targetBreak burst");
    }
    {
        Canvas c(32, 32);
        softDot(c, 16, 16, 15, Rgba{1, 1, 1, 1});
        sink.save(c, "game/particle_glow", "soft white dot, tintable", "hit sparks, boss break, trails");
    }
    {
        Canvas c(32, 32);
        star(c.cr(), 16, 16, 15, 3, 4);
        radialSource(c.cr(), 16, 16, 0, 16, 16, 15, {{0.0, Rgba{1, 1, 1, 1}}, {1.0, Rgba{1, 1, 1, 0.6}}});
        cairo_fill(c.cr());
        // A soft dot over the middle brightens the core, where the star's thin points meet.
        softDot(c, 16, 16, 6, Rgba{1, 1, 1, 1});
        sink.save(c, "game/particle_spark", "four-pointed white sparkle, tintable",
                  "hit flash, coin and cash gains");
    }
    {
        Canvas c(40, 40);
        // Painted first so that the glow lies behind the star.
        glow(
            c, [](cairo_t* p) { circle(p, 20, 20, 12); }, 6, Rgba{1, 0.7, 0.1, 0.6});
        star(c.cr(), 20, 21, 15, 7);
        linearSource(c.cr(), 0, 6, 0, 34, {{0.0, hex(0xfff4a0)}, {1.0, pal::gold}});
        fillOutlined(
            c.cr(), [](cairo_t* p) { star(p, 20, 21, 15, 7); }, pal::goldDark, 1.5);
        sink.save(c, "game/particle_star", "gold star", "bossBreak burst");
    }
    {
        Canvas c(24, 24);
        paintSnowflake(c, 12, 12, 10, false);
        sink.save(c, "game/particle_snow", "small snowflake", "snowParticle snowfall");
    }
    {
        Canvas c(128, 128);
        cairo_t* cr = c.cr();
        circle(cr, 64, 64, 52);
        setColor(cr, Rgba{1, 1, 1, 1});
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        blur(c, 6);
        circle(cr, 64, 64, 52);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        sink.save(c, "game/fx_ring", "white shock ring, tintable; scale it up while fading",
                  "knifeIn, targetBreak");
    }
    {
        Canvas c(256, 256);
        softDot(c, 128, 128, 126, Rgba{1, 1, 1, 0.9});
        sink.save(c, "game/fx_flash", "large soft white glow, tintable", "board break flash, boss break");
    }
}

void drawHud(Sink& sink) {
    sink.section("HUD marks",
                 "Knife marks are 26 x 40 and stack 42 apart. `level_mark` is white to tint with "
                 "the template's colours; the done, current and todo pictures are ready-coloured.");
    {
        Canvas c(26, 40);
        cairo_t* cr = c.cr();
        // The path builder is handed over as it is, since it has the form of a drawing callback.
        // It is called again below for the mark itself.
        softShadow(c, knifeMarkPath, 0, 1.5, 2, Rgba{0, 0, 0, 0.45});
        knifeMarkPath(cr);
        linearSource(cr, 0, 0, 0, 40, {{0.0, hex(0xffffff)}, {1.0, hex(0xdfe6ee)}});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x2a2f38));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        sink.save(c, "game/knife_mark_full", "white knife mark: a knife still to throw", "knifeMarkFull");
    }
    {
        Canvas c(26, 40);
        cairo_t* cr = c.cr();
        knifeMarkPath(cr);
        setColor(cr, Rgba{0.1, 0.12, 0.16, 0.55});
        cairo_fill_preserve(cr);
        setColor(cr, Rgba{1, 1, 1, 0.25});
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        sink.save(c, "game/knife_mark_used", "dark knife mark: a knife thrown", "knifeMarkOk");
    }
    {
        Canvas c(52, 48);
        softShadow(
            c, [](cairo_t* p) { heart(p, 4, 5, 44, 38); }, 0, 2, 3, Rgba{0, 0, 0, 0.35});
        paintHeart(c, 4, 4, 44, 38, hex(0xff4a6a), hex(0xb0102a), hex(0x4a0610));
        sink.save(c, "game/life", "life heart", "heart1..heart3");
        // The lost heart has the same canvas and box as the live one, so swapping the pictures
        // does not make the heart jump.
        Canvas g(52, 48);
        softShadow(
            g, [](cairo_t* p) { heart(p, 4, 5, 44, 38); }, 0, 2, 3, Rgba{0, 0, 0, 0.25});
        paintHeart(g, 4, 4, 44, 38, hex(0x9aa0aa), hex(0x5a606a), hex(0x2a2e34));
        sink.save(g, "game/life_grey", "lost life heart (the grey look baked in)",
                  "heart1..heart3 when lost");
    }
    // The ring flag marks the current level: it adds an orange glow behind the diamond and widens
    // the outline from 2 to 3 px.
    struct Mark {
        const char* name;
        Rgba fill;
        Rgba line;
        bool ring;
        const char* what;
        const char* use;
    };
    const Mark marks[] = {
        {"level_mark", hex(0xffffff), hex(0x3a3f50), false, "level mark, white, tintable",
         "levelMark1..levelMark5"},
        {"level_mark_done", hex(0xffd23a), hex(0x8a5a08), false, "level mark, reached", "reached levels"},
        {"level_mark_current", hex(0xffffff), hex(0xff9a1f), true, "level mark, current level",
         "current level"},
        {"level_mark_todo", hex(0x6a7080), hex(0x2a2e3a), false, "level mark, still ahead", "levels ahead"},
    };
    for (const auto& m : marks) {
        Canvas c(32, 32);
        cairo_t* cr = c.cr();
        // An 18 px square turned by 45 degrees; with its corners rounded it reaches about 11 px
        // from the centre. The turn is undone before returning, while the path keeps its points,
        // so the gradient below runs straight down the canvas.
        auto diamond = [](cairo_t* p) {
            cairo_new_path(p);
            cairo_save(p);
            cairo_translate(p, 16, 16);
            cairo_rotate(p, M_PI / 4);
            roundedRect(p, -9, -9, 18, 18, 4);
            cairo_restore(p);
        };
        if (m.ring) glow(c, diamond, 6, Rgba{1, 0.6, 0.1, 0.9});
        diamond(cr);
        linearSource(cr, 0, 4, 0, 28, {{0.0, lighten(m.fill, 0.3)}, {1.0, m.fill}});
        cairo_fill_preserve(cr);
        setColor(cr, m.line);
        cairo_set_line_width(cr, m.ring ? 3 : 2);
        cairo_stroke(cr);
        sink.save(c, std::string("game/") + m.name, m.what, m.use);
    }
    {
        Canvas c(48, 48);
        cairo_t* cr = c.cr();
        softShadow(
            c, [](cairo_t* p) { circle(p, 24, 24, 21); }, 0, 2, 3, Rgba{0, 0, 0, 0.4});
        circle(cr, 24, 24, 21);
        radialSource(cr, 18, 16, 2, 24, 24, 21, {{0.0, hex(0xff7a5a)}, {1.0, hex(0xb01a14)}});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x4a0808));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        paintSkull(cr, 24, 24, 26, hex(0xfff6e8), hex(0x3a0a08));
        sink.save(c, "game/level_mark_boss", "boss level mark: skull on a red disc", "levelMarkBoss");
    }
    {
        // The large boss badge: crossed knives behind a skull on a red shield.
        Canvas c(112, 112);
        cairo_t* cr = c.cr();
        // A path builder, because the outline is needed twice: for the shadow beneath the knives
        // and for the shield above them.
        auto shield = [](cairo_t* p) {
            cairo_new_path(p);
            cairo_move_to(p, 56, 8);
            cairo_curve_to(p, 72, 16, 88, 18, 98, 18);
            cairo_curve_to(p, 98, 60, 84, 88, 56, 104);
            cairo_curve_to(p, 28, 88, 14, 60, 14, 18);
            cairo_curve_to(p, 24, 18, 40, 16, 56, 8);
            cairo_close_path(p);
        };
        softShadow(c, shield, 0, 3, 5, Rgba{0, 0, 0, 0.45});
        for (int s : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, 56, 56);
            // The knives turn by about 40 degrees to either side and are painted before the
            // shield, which hides where they cross. The right blade ends near (96, 9) and its
            // handle near (26, 91), so both ends stick out.
            cairo_rotate(cr, s * 0.7);
            roundedRect(cr, -4, -62, 8, 78, 3);
            // Set while the canvas is turned, so the shading runs across the blade whichever way
            // the knife leans.
            linearSource(cr, -4, 0, 4, 0, {{0.0, hex(0xffffff)}, {1.0, hex(0x8a96a4)}});
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x2a2f38));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            roundedRect(cr, -5, 16, 10, 30, 3);
            setColor(cr, hex(0x5a3418));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x2a1408));
            // Uses the 1.5 px width still set from the blade.
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        shield(cr);
        linearSource(cr, 0, 8, 0, 104, {{0.0, hex(0xff6a4a)}, {0.5, hex(0xd8261c)}, {1.0, hex(0x8a1010)}});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x3a0606));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        paintSkull(cr, 56, 54, 50, hex(0xfff6e8), hex(0x3a0a08));
        sink.save(c, "game/boss_mark", "boss badge: skull on a red shield with crossed knives",
                  "boss level title, boss start banner art");
    }
}

}  // namespace

// The four groups draw on canvases of their own and share nothing but the sink. Each opens its
// section before saving pictures, so this order is also the order in which the sections reach the
// sink.
void drawItems(Sink& sink) {
    drawRimItems(sink);
    drawCracks(sink);
    drawParticles(sink);
    drawHud(sink);
}

}  // namespace assetgen
