// The sixteen knife designs, "knife/1" to "knife/16", 48 x 150, pointing up. Each design is a
// blade shape, a guard, a handle and a finish chosen so that the knives read differently at a
// glance: outline and colour differ, not only the detail. Design 1 is the plain steel knife
// that pre-stuck knives always show. No drop shadow: the knives turn with the board, and a
// baked shadow would point the wrong way.
#include <cmath>
#include <string>

#include "Art.h"

namespace assetgen {

namespace {

// Builds the knife pictures from a table of designs. One loop gives each design a fresh canvas,
// paints it and hands the result to the sink with an id and a caption. Painting runs from grip to
// pommel to blade to guard, so later parts cover the joints of earlier ones. The painters share
// nothing but the canvas and the fixed coordinates below, and several shapes also repeat those
// positions as plain numbers, so moving a constant means checking the literals too.
constexpr int kW = 48, kH = 150;
constexpr double kAxis = 24;
// The blade runs two units past kGuardTop (84), so the guard, painted later, overlaps its lower
// end and hides the seam.
constexpr double kBladeEnd = 86;  // the blade meets the guard here
constexpr double kGuardTop = 84, kGuardBottom = 96;

// The switches over these enums have no default. A new blade needs a case in bladePath, or its
// path stays empty and neither body, detail nor outline appears. Its surface detail in paintBlade
// is a separate case.
enum class Blade { Classic, Dagger, Tanto, Cleaver, Scimitar, Serrated, Wavy, Leaf, Laser, Crystal, Flame };
enum class Guard { Bolster, Cross, Disc, Winged, None };
enum class Grip { Rivets, Wrap, Rings, Wood, Smooth };
enum class Pommel { None, Ball, Cap, Gem };

// The rows of kDesigns fill this struct by position, so the order of the fields matters. Several
// neighbours share the type Rgba, and swapping two of them would still compile while exchanging
// their colours.
struct Design {
    const char* what;
    Blade blade;
    Rgba bladeLight, bladeDark;
    Guard guard;
    Rgba metal;  // guard and pommel
    Grip grip;
    // gripA colours the body of the handle and, darkened, its outline. gripB colours the detail on
    // top: the rim of the rivets, the wrap bands, the rings or the wood grain. Smooth grips never
    // read gripB.
    Rgba gripA, gripB;
    Pommel pommel;
    Rgba glowColor;  // alpha 0: no glow
    // Alpha 0 also switches off the dagger stripes and the stone on the guard, both of which test
    // accent.a before drawing.
    Rgba accent;     // gems, stripes, runes
};

// Replaces the current path with the closed outline of the blade and draws nothing itself. That
// lets paintBlade use the same shape for glow, fill, clip and outline, on whichever context it is
// given. Each outline starts at the guard on the left, goes up to the tip and comes back down on
// the right, and the closing line forms the base at y = 86.
void bladePath(cairo_t* cr, Blade b) {
    cairo_new_path(cr);
    switch (b) {
        case Blade::Classic:
        case Blade::Serrated:
            cairo_move_to(cr, 15, kBladeEnd);
            if (b == Blade::Serrated) {
                cairo_line_to(cr, 15, 60);
                // Each pass cuts one tooth, 6 units tall and 3 deep, into the left side. y takes
                // 60, 54, 48, 42, 36 and 30, which makes six teeth; the last ends at y = 24, just
                // below the point at y = 22 where the plain spine takes over.
                for (double y = 60; y > 26; y -= 6) {
                    cairo_line_to(cr, 12, y - 3);
                    cairo_line_to(cr, 15, y - 6);
                }
            }
            cairo_line_to(cr, 15, 22);
            cairo_curve_to(cr, 15, 12, 17, 6, 19, 2);
            cairo_curve_to(cr, 28, 14, 33, 36, 33, 58);
            cairo_line_to(cr, 33, kBladeEnd);
            break;
        case Blade::Dagger:
            cairo_move_to(cr, 14, kBladeEnd);
            cairo_line_to(cr, 15.5, 30);
            cairo_line_to(cr, kAxis, 2);
            cairo_line_to(cr, 32.5, 30);
            cairo_line_to(cr, 34, kBladeEnd);
            break;
        case Blade::Tanto:
            cairo_move_to(cr, 15, kBladeEnd);
            cairo_line_to(cr, 15, 6);
            cairo_line_to(cr, 19, 2);
            cairo_line_to(cr, 33, 20);
            cairo_line_to(cr, 33, kBladeEnd);
            break;
        case Blade::Cleaver:
            cairo_move_to(cr, 11, kBladeEnd);
            cairo_line_to(cr, 9, 12);
            cairo_curve_to(cr, 9, 6, 12, 4, 16, 4);
            cairo_line_to(cr, 39, 2);
            cairo_line_to(cr, 39, kBladeEnd);
            break;
        case Blade::Scimitar:
            cairo_move_to(cr, 15, kBladeEnd);
            cairo_curve_to(cr, 12, 56, 16, 22, 36, 2);
            cairo_curve_to(cr, 37, 30, 34, 60, 33, kBladeEnd);
            break;
        case Blade::Wavy: {
            // Both edges wave in step (three waves), the width narrowing to the tip.
            const int n = 48;
            // Adds one point of the left (sign -1) or right (sign 1) edge. At i = 0, y is 86, half
            // is 10.5 and off is 0, so the base spans x = 13.5 to 34.5, centred on the axis. At i
            // = 48, y is 10 and half has shrunk to 2. Both edges take the same off, so the blade
            // sways without changing width.
            auto edge = [&](int i, int sign) {
                const double y = kBladeEnd - (kBladeEnd - 10) * i / n;
                const double half = 2.0 + 8.5 * (y - 10) / (kBladeEnd - 10);
                const double off = 2.6 * std::sin((kBladeEnd - y) / 4.2);
                cairo_line_to(cr, kAxis + sign * half + off, y);
            };
            // The first point needs no move_to: after cairo_new_path there is no current point,
            // and cairo_line_to then starts the path. The left edge runs upward and the right edge
            // must run back downward, otherwise the outline would cross itself.
            for (int i = 0; i <= n; ++i) edge(i, -1);
            // The tip takes half the sideways offset that the edges have at y = 10, so the point
            // follows the last wave but leans back toward the axis.
            cairo_line_to(cr, kAxis + 2.6 * std::sin((kBladeEnd - 10) / 4.2) * 0.5, 2);
            for (int i = n; i >= 0; --i) edge(i, 1);
            break;
        }
        case Blade::Leaf:
            cairo_move_to(cr, 17, kBladeEnd);
            cairo_curve_to(cr, 7, 66, 9, 30, kAxis, 2);
            cairo_curve_to(cr, 39, 30, 41, 66, 31, kBladeEnd);
            break;
        case Blade::Laser:
            cairo_move_to(cr, 17, kBladeEnd);
            cairo_line_to(cr, 17, 10);
            // The control points lie at y = 2, but the curve does not reach them: halfway along it
            // is at (10 + 3 * 2 + 3 * 2 + 10) / 8 = 4, so the rounded end of this blade tops out
            // at y = 4.
            cairo_curve_to(cr, 17, 2, 31, 2, 31, 10);
            cairo_line_to(cr, 31, kBladeEnd);
            break;
        case Blade::Crystal:
            cairo_move_to(cr, 16, kBladeEnd);
            cairo_line_to(cr, 13, 44);
            cairo_line_to(cr, 19, 12);
            cairo_line_to(cr, kAxis, 2);
            cairo_line_to(cr, 30, 16);
            cairo_line_to(cr, 35, 46);
            cairo_line_to(cr, 32, kBladeEnd);
            break;
        case Blade::Flame:
            cairo_move_to(cr, 15, kBladeEnd);
            cairo_line_to(cr, 15, 24);
            cairo_curve_to(cr, 15, 12, 18, 6, 21, 2);
            cairo_curve_to(cr, 30, 10, 26, 18, 32, 24);
            cairo_curve_to(cr, 36, 30, 30, 38, 34, 46);
            cairo_curve_to(cr, 38, 54, 31, 62, 34, 70);
            cairo_line_to(cr, 33, kBladeEnd);
            break;
    }
    cairo_close_path(cr);
}

// Paints in layers: glow, body gradient, surface detail clipped to the blade, then the outline.
// The path is rebuilt for each layer because cairo_fill, cairo_clip and cairo_stroke all consume
// it.
void paintBlade(Canvas& c, const Design& d) {
    cairo_t* cr = c.cr();
    // The glow goes down first so that the blade body covers its middle.
    if (d.glowColor.a > 0) {
        glow(
            c, [&](cairo_t* p) { bladePath(p, d.blade); }, 8, d.glowColor);
    }
    bladePath(cr, d.blade);
    // The gradient runs across the blade from x = 8 to x = 40. Its stops at 0.45 and 0.55 fall at
    // x = 22.4 and 25.6, so light turns to dark in a narrow band around the axis and the blade
    // looks ridged.
    linearSource(cr, 8, 0, 40, 0,
                 {{0.0, lighten(d.bladeLight, 0.2)},
                  {0.45, d.bladeLight},
                  {0.55, d.bladeDark},
                  {1.0, darken(d.bladeDark, 0.2)}});
    cairo_fill(cr);
    cairo_save(cr);
    bladePath(cr, d.blade);
    // From here until cairo_restore, drawing is cut to the blade outline. The details below rely
    // on this and run past the edges freely instead of following each curve.
    cairo_clip(cr);
    switch (d.blade) {
        case Blade::Classic:
        case Blade::Serrated:
        case Blade::Tanto:
            // The ground edge: a light bevel strip along the cutting side.
            cairo_move_to(cr, 27, kBladeEnd);
            cairo_line_to(cr, 27, 40);
            cairo_curve_to(cr, 27, 24, 24, 12, 19, 2);
            // x = 40 lies outside these blades, whose right edge is at x = 33; the clip trims the
            // strip to the true edge.
            cairo_line_to(cr, 40, 2);
            cairo_line_to(cr, 40, kBladeEnd);
            cairo_close_path(cr);
            setColor(cr, Rgba{1, 1, 1, 0.3});
            cairo_fill(cr);
            if (d.blade == Blade::Tanto) {
                cairo_move_to(cr, 15, 14);
                cairo_line_to(cr, 33, 26);
                setColor(cr, Rgba{1, 1, 1, 0.6});
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
            break;
        case Blade::Dagger:
        case Blade::Wavy:
            // Central fuller.
            cairo_move_to(cr, kAxis, 20);
            cairo_line_to(cr, kAxis, kBladeEnd);
            setColor(cr, Rgba{0, 0, 0, 0.3});
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            // A thin light line over the left edge of the dark groove, which covers x = 22.5 to
            // 25.5, makes it look sunken. It has to come after the dark stroke, or it would be
            // partly covered.
            cairo_move_to(cr, kAxis - 1.5, 20);
            cairo_line_to(cr, kAxis - 1.5, kBladeEnd);
            setColor(cr, Rgba{1, 1, 1, 0.5});
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            break;
        case Blade::Cleaver:
            circle(cr, 17, 14, 4);
            setColor(cr, Rgba{0, 0, 0, 0});
            // CLEAR ignores the source colour and erases what is on the canvas inside the circle,
            // so the hole in the cleaver is really transparent and shows whatever the picture is
            // laid over.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            // Without going back to OVER, the light strip that follows would erase its rectangle
            // instead of tinting it.
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_rectangle(cr, 32, 0, 8, kBladeEnd);
            setColor(cr, Rgba{1, 1, 1, 0.32});
            cairo_fill(cr);
            break;
        case Blade::Scimitar:
            cairo_move_to(cr, 29, kBladeEnd);
            cairo_curve_to(cr, 30, 60, 32, 30, 36, 2);
            cairo_line_to(cr, 42, 2);
            cairo_line_to(cr, 42, kBladeEnd);
            cairo_close_path(cr);
            setColor(cr, Rgba{1, 1, 1, 0.3});
            cairo_fill(cr);
            break;
        case Blade::Leaf:
            // Five pairs of veins leave the axis at y + 6 and rise to y at the sides, with y = 22,
            // 35, 48, 61 and 74. The midrib after them keeps the same colour, as cairo_stroke
            // leaves the source set.
            for (int i = 0; i < 5; ++i) {
                double y = 22 + i * 13;
                cairo_move_to(cr, kAxis, y + 6);
                cairo_line_to(cr, 10, y);
                cairo_move_to(cr, kAxis, y + 6);
                cairo_line_to(cr, 38, y);
            }
            setColor(cr, withAlpha(darken(d.bladeDark, 0.3), 0.5));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            cairo_move_to(cr, kAxis, 6);
            cairo_line_to(cr, kAxis, kBladeEnd);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
        case Blade::Laser:
            cairo_rectangle(cr, 21, 0, 6, kBladeEnd);
            setColor(cr, Rgba{1, 1, 1, 0.85});
            cairo_fill(cr);
            break;
        case Blade::Crystal:
            // The facet lines meet at the inner point (22, 50) and end on corners of the Crystal
            // outline, such as (13, 44), (35, 46) and (24, 2). If a corner moves in bladePath, the
            // matching point here and in the polygon below must move with it.
            cairo_move_to(cr, kAxis, 2);
            cairo_line_to(cr, 22, 50);
            cairo_line_to(cr, 16, kBladeEnd);
            cairo_move_to(cr, 22, 50);
            cairo_line_to(cr, 32, kBladeEnd);
            cairo_move_to(cr, 13, 44);
            cairo_line_to(cr, 22, 50);
            cairo_line_to(cr, 35, 46);
            setColor(cr, Rgba{1, 1, 1, 0.55});
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            polygon(cr, {{19, 12}, {kAxis, 2}, {22, 50}, {13, 44}});
            setColor(cr, Rgba{1, 1, 1, 0.3});
            cairo_fill(cr);
            break;
        case Blade::Flame:
            // Three tongues with y = 26, 48 and 70. Each rises from y + 14 to a point at y - 4 and
            // falls to y + 16, so the lowest ends right at the guard. They collect in one path and
            // are filled together.
            for (int i = 0; i < 3; ++i) {
                double y = 26 + i * 22;
                cairo_move_to(cr, 17, y + 14);
                cairo_curve_to(cr, 17, y + 6, 24, y + 4, 22, y - 4);
                cairo_curve_to(cr, 29, y + 2, 30, y + 10, 26, y + 16);
                cairo_close_path(cr);
            }
            setColor(cr, withAlpha(d.accent, 0.85));
            cairo_fill(cr);
            break;
    }
    // Candy stripes or a spine shine, by finish.
    if (d.accent.a > 0 && d.blade == Blade::Dagger) {
        // Starting above the canvas and stepping by 14 covers the blade up to its tip. Each stripe
        // is 7 tall, leaving a gap of 7, and climbs 16 units from the left side of the canvas to
        // the right.
        for (double y = -20; y < kBladeEnd; y += 14) {
            polygon(cr, {{0, y + 12}, {48, y - 4}, {48, y + 3}, {0, y + 19}});
        }
        setColor(cr, d.accent);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 17, kBladeEnd - 2);
    // Stopping at y = 20 keeps the shine clear of the cleaver's hole, which ends at y = 18. On the
    // Scimitar the back curves past x = 17 at about y = 40, and the clip removes the shine above
    // that.
    cairo_line_to(cr, 17, 20);
    setColor(cr, Rgba{1, 1, 1, 0.45});
    cairo_set_line_width(cr, 1.2);
    if (d.blade != Blade::Laser && d.blade != Blade::Leaf) cairo_stroke(cr);
    // Laser and Leaf skip the stroke above, which leaves the shine line in the path. cairo_restore
    // would not remove it, because the path is not part of the saved state.
    cairo_new_path(cr);
    cairo_restore(cr);
    // The outline is stroked after the clip is gone; inside the clip, the outer half of its width
    // would be cut away.
    bladePath(cr, d.blade);
    setColor(cr, darken(d.bladeDark, 0.55));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

// Sets a top-to-bottom metal gradient between y0 and y1 as the source. The range is in canvas
// coordinates, so separate shapes drawn with the same range shade as one piece.
void metalSource(cairo_t* cr, Rgba m, double y0, double y1) {
    linearSource(cr, 0, y0, 0, y1, {{0.0, lighten(m, 0.45)}, {0.5, m}, {1.0, darken(m, 0.3)}});
}

void paintGrip(Canvas& c, const Design& d) {
    cairo_t* cr = c.cr();
    // The handle is centred on the axis (17 to 31) and spans y = 94 to 146. Its top starts 2 above
    // kGuardBottom to tuck under the guard, and its lower end is covered by the pommel where there
    // is one.
    const double x = 17, y = kGuardBottom - 2, w = 14, h = 146 - y;
    roundedRect(cr, x, y, w, h, 5);
    linearSource(cr, x, 0, x + w, 0,
                 {{0.0, lighten(d.gripA, 0.25)}, {0.4, d.gripA}, {1.0, darken(d.gripA, 0.35)}});
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, 5);
    cairo_clip(cr);
    switch (d.grip) {
        case Grip::Rivets:
            for (double ry : {104.0, 120.0, 136.0}) {
                circle(cr, kAxis, ry, 2.6);
                radialSource(cr, kAxis - 1, ry - 1, 0.3, kAxis, ry, 2.6,
                             {{0.0, hex(0xffffff)}, {1.0, d.gripB}});
                cairo_fill(cr);
            }
            break;
        case Grip::Wrap:
            // The crossed bands start 6 above the grip because each one slants down by 6. The
            // first, at yy = 88, reaches y = 94 to 98 on its far side, so the top of the handle is
            // not left bare. The clip cuts off what sticks out.
            for (double yy = y - 6; yy < y + h; yy += 9) {
                polygon(cr, {{x, yy}, {x + w, yy + 6}, {x + w, yy + 10}, {x, yy + 4}});
                polygon(cr, {{x + w, yy}, {x, yy + 6}, {x, yy + 10}, {x + w, yy + 4}});
            }
            setColor(cr, d.gripB);
            cairo_fill(cr);
            break;
        case Grip::Rings:
            // Rings of height 3 at yy = 100, 108 and so on to 140. The limit of y + h - 2 = 144
            // stops the next one, at 148, which would lie below the handle.
            for (double yy = y + 6; yy < y + h - 2; yy += 8) {
                cairo_rectangle(cr, x, yy, w, 3);
            }
            setColor(cr, d.gripB);
            cairo_fill(cr);
            break;
        case Grip::Wood:
            for (int i = 0; i < 4; ++i) {
                double gx = x + 2.5 + i * 3.2;
                cairo_move_to(cr, gx, y);
                cairo_curve_to(cr, gx + 1.5, y + h * 0.3, gx - 1.5, y + h * 0.6, gx + 0.5, y + h);
            }
            setColor(cr, withAlpha(d.gripB, 0.6));
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
            break;
        case Grip::Smooth:
            cairo_rectangle(cr, x + 3, y, 2.5, h);
            setColor(cr, Rgba{1, 1, 1, 0.35});
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
    roundedRect(cr, x, y, w, h, 5);
    setColor(cr, darken(d.gripA, 0.65));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// Draws the guard over the blade's base and the top of the grip, so it must run after both have
// been painted.
void paintGuard(Canvas& c, const Design& d) {
    cairo_t* cr = c.cr();
    // Fills and outlines the path just built. The fill has to preserve the path for the stroke,
    // and the stroke then clears it, so the next shape starts empty.
    auto finish = [&](double y0, double y1) {
        metalSource(cr, d.metal, y0, y1);
        cairo_fill_preserve(cr);
        setColor(cr, darken(d.metal, 0.6));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    };
    switch (d.guard) {
        case Guard::Bolster:
            roundedRect(cr, 14, kGuardTop, 20, kGuardBottom - kGuardTop, 3);
            finish(kGuardTop, kGuardBottom);
            break;
        case Guard::Cross:
            roundedRect(cr, 4, kGuardTop + 1, 40, 9, 4.5);
            finish(kGuardTop, kGuardBottom);
            // The end knobs use the same gradient range as the bar, so their shading lines up with
            // it.
            for (double gx : {6.5, 41.5}) {
                circle(cr, gx, kGuardTop + 5.5, 3.5);
                finish(kGuardTop, kGuardBottom);
            }
            break;
        case Guard::Disc:
            ellipse(cr, kAxis, kGuardTop + 6, 17, 6);
            finish(kGuardTop, kGuardBottom);
            break;
        case Guard::Winged:
            cairo_move_to(cr, kAxis, kGuardTop + 2);
            cairo_curve_to(cr, 16, kGuardTop - 2, 8, kGuardTop - 6, 2, kGuardTop - 10);
            cairo_curve_to(cr, 6, kGuardTop + 4, 14, kGuardBottom, kAxis, kGuardBottom);
            cairo_curve_to(cr, 34, kGuardBottom, 42, kGuardTop + 4, 46, kGuardTop - 10);
            cairo_curve_to(cr, 40, kGuardTop - 6, 32, kGuardTop - 2, kAxis, kGuardTop + 2);
            cairo_close_path(cr);
            // The wing tips reach y = 74, above kGuardTop, so the gradient starts there as well.
            finish(kGuardTop - 10, kGuardBottom);
            break;
        // None still draws a plain collar, 16 wide from y = 86 to 96, because the joint between
        // blade and handle needs covering.
        case Guard::None:
            roundedRect(cr, 16, kGuardTop + 2, 16, kGuardBottom - kGuardTop - 2, 2);
            finish(kGuardTop, kGuardBottom);
            break;
    }
    // Sets a round stone in the middle of the guard. Other guards get none even with a visible
    // accent: the Flame design has one, but its Bolster stays plain.
    if (d.accent.a > 0 && (d.guard == Guard::Cross || d.guard == Guard::Winged)) {
        circle(cr, kAxis, kGuardTop + 5.5, 3.6);
        radialSource(cr, kAxis - 1, kGuardTop + 4.5, 0.3, kAxis, kGuardTop + 5.5, 3.6,
                     {{0.0, lighten(d.accent, 0.7)}, {1.0, d.accent}});
        cairo_fill_preserve(cr);
        setColor(cr, darken(d.accent, 0.6));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// Must follow paintGrip, whose lower end the pommel overlaps. The gradient range 138 to 150 is
// shared by the pommel shapes, which all fit inside it.
void paintPommel(Canvas& c, const Design& d) {
    cairo_t* cr = c.cr();
    auto finish = [&](Rgba m) {
        metalSource(cr, m, 138, 150);
        cairo_fill_preserve(cr);
        setColor(cr, darken(m, 0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    };
    switch (d.pommel) {
        case Pommel::None:
            break;
        case Pommel::Ball:
            circle(cr, kAxis, 144, 5.5);
            finish(d.metal);
            break;
        case Pommel::Cap:
            roundedRect(cr, 15, 140, 18, 8, 4);
            finish(d.metal);
            break;
        case Pommel::Gem:
            roundedRect(cr, 15, 139, 18, 9, 4);
            finish(d.metal);
            // The diamond lies on top of the metal cap and stands out 1 unit above and below it
            // (138 to 149 against 139 to 148).
            polygon(cr, {{kAxis, 138}, {kAxis + 4.5, 143.5}, {kAxis, 149}, {kAxis - 4.5, 143.5}});
            finish(d.accent);
            break;
    }
}

// Row i holds design i + 1. The order of the rows therefore fixes the "knife/N" ids, and inserting
// or moving a row gives existing ids a different picture. The count 16 is repeated in paintKnife
// and drawKnives.
const Design kDesigns[16] = {
    {"plain steel kitchen knife, black handle", Blade::Classic, hex(0xf2f6fa), hex(0x9aa6b4), Guard::Bolster,
     hex(0xc8d0da), Grip::Rivets, hex(0x3a3d44), hex(0xc8d0da), Pommel::None, Rgba{0, 0, 0, 0},
     Rgba{0, 0, 0, 0}},
    {"hunter: steel blade, brass cross guard, wooden grip", Blade::Classic, hex(0xeef2f6), hex(0x8f9aa8),
     Guard::Cross, hex(0xe0b050), Grip::Wood, hex(0xb0703a), hex(0x5a3418), Pommel::Cap, Rgba{0, 0, 0, 0},
     Rgba{0, 0, 0, 0}},
    {"royal dagger: double edge, gold guard, red wrap, ruby", Blade::Dagger, hex(0xf4f7fb), hex(0x98a4b2),
     Guard::Cross, hex(0xffc83a), Grip::Wrap, hex(0x9a1a1a), hex(0xe84a3a), Pommel::Gem, Rgba{0, 0, 0, 0},
     hex(0xe02040, 0.0)},
    {"tanto: black blade, red and white wrapped grip", Blade::Tanto, hex(0x5a5e68), hex(0x202228),
     Guard::Disc, hex(0x3a3a40), Grip::Wrap, hex(0xf2f2f2), hex(0xc8201c), Pommel::Cap, Rgba{0, 0, 0, 0},
     Rgba{0, 0, 0, 0}},
    {"cleaver: broad square blade, wooden grip", Blade::Cleaver, hex(0xe6ebf0), hex(0x808c9a), Guard::None,
     hex(0xb8c0ca), Grip::Rivets, hex(0x8a5028), hex(0xe8eef4), Pommel::None, Rgba{0, 0, 0, 0},
     Rgba{0, 0, 0, 0}},
    {"scimitar: curved blade, gold wings, blue grip", Blade::Scimitar, hex(0xf2f6fa), hex(0x8c98a8),
     Guard::Winged, hex(0xffc83a), Grip::Rings, hex(0x1f5fb8), hex(0xffd860), Pommel::Ball, Rgba{0, 0, 0, 0},
     hex(0x30c0ff)},
    {"commando: serrated spine, olive grip", Blade::Serrated, hex(0x9aa08a), hex(0x4e5444), Guard::Bolster,
     hex(0x3a3e34), Grip::Rings, hex(0x5e6a3a), hex(0x3a4222), Pommel::Cap, Rgba{0, 0, 0, 0},
     Rgba{0, 0, 0, 0}},
    {"wavy bronze blade, dark ornate grip", Blade::Wavy, hex(0xf0c080), hex(0xa0602a), Guard::Winged,
     hex(0xd89040), Grip::Rings, hex(0x3a2418), hex(0xd89040), Pommel::Ball, Rgba{0, 0, 0, 0}, hex(0x20d080)},
    {"golden knife with emerald", Blade::Classic, hex(0xfff0a0), hex(0xd89a18), Guard::Cross, hex(0xffd040),
     Grip::Smooth, hex(0xe0a020), hex(0xffffff), Pommel::Gem, Rgba{0, 0, 0, 0}, hex(0x20c060)},
    {"ice crystal blade, silver grip", Blade::Crystal, hex(0xe8fbff), hex(0x5ac0ec), Guard::Winged,
     hex(0xd8e8f4), Grip::Smooth, hex(0x8aa8c0), hex(0xffffff), Pommel::Gem, hex(0x60d0ff, 0.55),
     hex(0x70e0ff)},
    {"fire blade: red to orange with flames", Blade::Flame, hex(0xffb030), hex(0xd02010), Guard::Bolster,
     hex(0x505050), Grip::Wrap, hex(0x202020), hex(0xd83010), Pommel::Cap, hex(0xff6010, 0.5), hex(0xffe050)},
    {"toxic: glowing green leaf blade, purple grip", Blade::Leaf, hex(0xc0ff70), hex(0x30a020), Guard::Disc,
     hex(0x7a4aa0), Grip::Rings, hex(0x5a2a80), hex(0x9a6ad0), Pommel::Ball, hex(0x60ff40, 0.5),
     Rgba{0, 0, 0, 0}},
    {"candy: pink striped dagger, mint grip", Blade::Dagger, hex(0xfff0f6), hex(0xffc0d8), Guard::Cross,
     hex(0xff80b0), Grip::Rings, hex(0x70e0c0), hex(0xffffff), Pommel::Ball, Rgba{0, 0, 0, 0}, hex(0xff3a80)},
    {"laser: glowing blue energy blade, steel hilt", Blade::Laser, hex(0x9ae8ff), hex(0x1a90ff),
     Guard::Bolster, hex(0x9aa4b0), Grip::Rings, hex(0x5a6470), hex(0x2a3038), Pommel::Cap,
     hex(0x30a0ff, 0.9), Rgba{0, 0, 0, 0}},
    {"bone: ivory leaf blade, leather grip", Blade::Leaf, hex(0xfff6e0), hex(0xd8c498), Guard::None,
     hex(0xc8b080), Grip::Wrap, hex(0x6a4024), hex(0x3a2010), Pommel::Ball, Rgba{0, 0, 0, 0},
     Rgba{0, 0, 0, 0}},
    {"night: violet crystal blade, gold wings, ruby", Blade::Crystal, hex(0xd8a0ff), hex(0x5a20a0),
     Guard::Winged, hex(0xffc83a), Grip::Wrap, hex(0x2a1040), hex(0xffc83a), Pommel::Gem, hex(0xb060ff, 0.6),
     hex(0xff3050)},
};

}  // namespace

// Paints one design, numbered from 1, onto the canvas. The order matters: the guard comes last to
// cover the joints, and the pommel follows the grip.
void paintKnife(Canvas& c, int design) {
    // Adding 16 before the modulo wraps nearby numbers into the table: 1 gives row 0, 16 gives row
    // 15, 17 gives row 0 again and 0 gives row 15. Below -15 the remainder turns negative, so
    // callers must stay above that.
    const Design& d = kDesigns[(design - 1 + 16) % 16];
    paintGrip(c, d);
    paintPommel(c, d);
    paintBlade(c, d);
    paintGuard(c, d);
}

void drawKnives(Sink& sink) {
    // The text repeats the coordinates as literals, so it must be edited by hand when the
    // constants at the top change.
    sink.section("Knives",
                 "48 x 150, pointing up: tip at y = 2, blade to y = 86, guard y = 84..96, handle to "
                 "y = 150, axis x = 24. `knife/1` is the plain design shown by pre-stuck knives.");
    for (int i = 0; i < 16; ++i) {
        const Design& d = kDesigns[i];
        // A new canvas for each knife keeps the paint of one design out of the next.
        Canvas c(kW, kH);
        // The loop counts from 0 while paintKnife and the ids count from 1, so i + 1 here must
        // match the id below, or a picture would be saved under another knife's caption.
        paintKnife(c, i + 1);
        const std::string id = std::to_string(i + 1);
        sink.save(c, "knife/" + id, d.what,
                  i == 0 ? "default and pre-stuck knife; collection"
                         : "knife collection, thrown knife, boss chooser");
    }
}

}  // namespace assetgen
