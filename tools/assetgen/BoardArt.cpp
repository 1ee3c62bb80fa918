// The target boards: three wooden boards and seven boss boards, each 360 x 360 with its centre
// at (180, 180) and the playing rim at radius 160, plus three break pieces per board. The pieces
// are cut from the finished board along shared jagged lines, so the three together give back
// the board exactly when drawn on the same canvas.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Art.h"
#include "Rng.h"

namespace assetgen {

namespace pal = palette;

namespace {

constexpr int kSize = 360;
constexpr double kC = 180;  // centre
constexpr double kR = 160;  // playing rim

struct Pt {
    double x, y;
};

// Degrees start at the top and run clockwise: polar(160, 90) is (340, 180), the right end of the
// rim. Code here that calls cos and sin directly starts at the right instead, so the two kinds of
// angle must not be mixed.
Pt polar(double r, double deg) {
    const double a = deg * M_PI / 180;
    return Pt{kC + r * std::sin(a), kC - r * std::cos(a)};
}

// A closed wobbly circle: radius r plus a few slow waves, for tree rings and blobs.
void wobblyCircle(cairo_t* cr, double cx, double cy, double r, double amp, Rng& rng, int steps = 160) {
    // Whole wave counts make the outline meet itself after a full turn. The weights 0.6, 0.3 and
    // 0.1 add up to 1, so the radius stays within r - amp and r + amp.
    const double p1 = rng.range(0, 6.28), p2 = rng.range(0, 6.28), p3 = rng.range(0, 6.28);
    const int k1 = rng.intRange(2, 4), k2 = rng.intRange(4, 7), k3 = rng.intRange(7, 11);
    // Adds to the current path without clearing it; callers must have used up any earlier path
    // with a fill or stroke.
    cairo_new_sub_path(cr);
    for (int i = 0; i <= steps; ++i) {
        double a = i * 2 * M_PI / steps;
        double rr = r + amp * (0.6 * std::sin(k1 * a + p1) + 0.3 * std::sin(k2 * a + p2) +
                               0.1 * std::sin(k3 * a + p3));
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void speckles(cairo_t* cr, Rng& rng, int count, double rMax, double size, Rgba a, Rgba b) {
    for (int i = 0; i < count; ++i) {
        // The square root spreads dots evenly by area. A draw of 0.5 gives 0.71 of rMax, the
        // radius that splits the disc into equal halves; without it the dots would crowd the
        // centre.
        double rr = rMax * std::sqrt(rng.range(0, 1));
        Pt p = polar(rr, rng.range(0, 360));
        circle(cr, p.x, p.y, rng.range(size * 0.3, size));
        setColor(cr, mix(a, b, rng.range(0, 1)));
        cairo_fill(cr);
    }
}

// The shadow under the board and its dark outline: shared by every design.
void boardShadow(Canvas& c) {
    // Radius kR + 2 is the outer edge of the default 4-wide rim outline. Painters call this first,
    // because everything else has to lie over the shadow.
    softShadow(
        c, [](cairo_t* p) { circle(p, kC, kC, kR + 2); }, 0, 6, 12, Rgba{0, 0, 0, 0.45});
}

// The stroke is centred on kR and covers 158 to 162. Painters call it last, so it hides the outer
// edges of the fills beneath.
void rimOutline(cairo_t* cr, Rgba line, double width = 4) {
    circle(cr, kC, kC, kR);
    setColor(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A bevel: light from the top-left on the outer band, a shade on the bottom-right.
void bevel(cairo_t* cr, double outer, double inner, double strength = 0.5) {
    cairo_save(cr);
    // Even-odd turns the two circles into a ring; with the winding rule the shade would cover the
    // whole face. The surrounding save and restore keep the rule from leaking to the caller.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circle(cr, kC, kC, outer);
    circle(cr, kC, kC, inner);
    // The gradient runs between the corners of the bounding square, but the circle starts about
    // 0.15 of the way in. The white therefore peaks near 0.39 times strength on the ring, not at
    // 0.55.
    linearSource(cr, kC - outer, kC - outer, kC + outer, kC + outer,
                 {{0.0, Rgba{1, 1, 1, 0.55 * strength}},
                  {0.5, Rgba{1, 1, 1, 0}},
                  {1.0, Rgba{0, 0, 0, 0.6 * strength}}});
    cairo_fill(cr);
    cairo_restore(cr);
    circle(cr, kC, kC, inner);
    setColor(cr, Rgba{0, 0, 0, 0.25});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A soft top-left sheen over the whole face.
void sheen(cairo_t* cr, double strength = 1.0) {
    // Stops at 158, the inner edge of the default outline.
    circle(cr, kC, kC, kR - 2);
    radialSource(cr, kC - 60, kC - 70, 10, kC, kC, kR,
                 {{0.0, Rgba{1, 1, 1, 0.22 * strength}},
                  {0.6, Rgba{1, 1, 1, 0.04 * strength}},
                  {1.0, Rgba{0, 0, 0, 0.12 * strength}}});
    cairo_fill(cr);
}

struct Wood {
    Rgba light, mid, dark, line;
    bool hoop;  // an iron hoop around the rim
};

// The random draws come from one stream in drawing order, so the same seed repeats the same board.
// Adding or moving a draw changes everything random after it.
void paintWood(Canvas& c, const Wood& w, uint32_t seed) {
    cairo_t* cr = c.cr();
    Rng rng(seed);
    boardShadow(c);
    // End grain: a warm radial body with the heart slightly off centre.
    const double hx = kC + rng.range(-14, 14), hy = kC + rng.range(-14, 14);
    circle(cr, kC, kC, kR);
    // The inner circle sits on the heart and the outer one on the board's centre, so the shading
    // follows the off-centre heart yet still ends evenly at the rim.
    radialSource(cr, hx, hy, 4, kC, kC, kR, {{0.0, lighten(w.light, 0.1)}, {0.55, w.light}, {1.0, w.mid}});
    cairo_fill(cr);
    cairo_save(cr);
    circle(cr, kC, kC, kR - 1);
    cairo_clip(cr);
    // Growth rings, closer towards the bark.
    for (double r = 8; r < kR - 10; r += rng.range(9, 15) * (1.0 - r / (kR * 2.2))) {
        // The step before each new ring shrinks with r: 9 to 15 is scaled by 0.98 at r = 8 and by
        // 0.6 at r = 140. The factor stays above 0.57 inside the loop's range, so r keeps growing
        // and the loop ends.
        wobblyCircle(cr, hx, hy, r, 1.5 + r * 0.03, rng);
        setColor(cr, withAlpha(w.dark, rng.range(0.18, 0.4)));
        cairo_set_line_width(cr, rng.range(1.2, 2.6));
        cairo_stroke(cr);
    }
    // Radial checks: fine dark lines from the heart outwards, as dried end grain shows.
    for (int i = 0; i < 9; ++i) {
        double a = rng.range(0, 360);
        double r0 = rng.range(10, 50), r1 = r0 + rng.range(30, 90);
        Pt p0 = polar(r0, a), p1 = polar(r1, a + rng.range(-4, 4));
        // polar() measures from the board's centre, so both ends are shifted to make the checks
        // spread from the heart.
        p0.x += hx - kC, p0.y += hy - kC, p1.x += hx - kC, p1.y += hy - kC;
        cairo_move_to(cr, p0.x, p0.y);
        cairo_line_to(cr, p1.x, p1.y);
        setColor(cr, withAlpha(w.line, 0.35));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    speckles(cr, rng, 260, kR - 8, 1.4, withAlpha(w.dark, 0.15), withAlpha(w.light, 0.25));
    // Heart of the tree.
    wobblyCircle(cr, hx, hy, 6, 1.5, rng);
    setColor(cr, withAlpha(w.dark, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    // Bark-side band and bevel.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The band hides the outer ends of the rings from radius 146 outwards. It needs the even-odd
    // rule set above, or it would paint over the whole face.
    circle(cr, kC, kC, kR);
    circle(cr, kC, kC, kR - 14);
    setColor(cr, w.mid);
    cairo_fill(cr);
    // No save surrounds the rule change, so it is put back by hand before the later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    bevel(cr, kR, kR - 14, 0.9);
    if (w.hoop) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        circle(cr, kC, kC, kR);
        // The hoop covers 148 to 160, leaving the innermost 2 units of the bark band and its bevel
        // line visible.
        circle(cr, kC, kC, kR - 12);
        linearSource(cr, 0, kC - kR, 0, kC + kR,
                     {{0.0, hex(0xc9d2dc)}, {0.5, hex(0x7a8591)}, {1.0, hex(0x4a535e)}});
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (int i = 0; i < 12; ++i) {
            // Radius 154 is the middle of the hoop; the studs sit at 15, 45, 75 degrees and so on.
            Pt p = polar(kR - 6, i * 30 + 15);
            circle(cr, p.x, p.y, 3);
            setColor(cr, hex(0xe8eef4));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x3a424c));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    sheen(cr);
    rimOutline(cr, w.line);
}

void paintIronShield(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(101);
    boardShadow(c);
    circle(cr, kC, kC, kR);
    radialSource(cr, kC - 40, kC - 50, 10, kC, kC, kR,
                 {{0.0, hex(0xe9eef3)}, {0.6, hex(0x9aa6b3)}, {1.0, hex(0x5d6875)}});
    cairo_fill(cr);
    // Brushed metal: faint concentric strokes.
    for (double r = 6; r < kR; r += 3) {
        circle(cr, kC, kC, r);
        // A random choice of faint white or black per circle breaks up the even 3-unit spacing.
        setColor(cr, rng.chance(0.5) ? Rgba{1, 1, 1, 0.05} : Rgba{0, 0, 0, 0.05});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // A dark line with a thin light one on its outer edge reads as a groove: for 128 the dark
    // stroke ends at 130 and the light one is centred on 130.5.
    for (double r : {128.0, 78.0}) {
        circle(cr, kC, kC, r);
        setColor(cr, Rgba{0.1, 0.14, 0.2, 0.55});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        circle(cr, kC, kC, r + 2.5);
        setColor(cr, Rgba{1, 1, 1, 0.35});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Draws the shadow, then the head over it with its highlight up and to the left, matching the
    // light on the rest of the board.
    auto rivet = [&](Pt p, double r) {
        circle(cr, p.x + 1, p.y + 2, r);
        setColor(cr, Rgba{0, 0, 0, 0.35});
        cairo_fill(cr);
        circle(cr, p.x, p.y, r);
        radialSource(cr, p.x - r * 0.4, p.y - r * 0.4, 0.5, p.x, p.y, r,
                     {{0.0, hex(0xffffff)}, {1.0, hex(0x6f7b88)}});
        cairo_fill(cr);
    };
    // These rivets reach radius 150, exactly where the 10-wide bevel begins.
    for (int i = 0; i < 16; ++i) rivet(polar(144, i * 22.5), 6);
    // Radius 103 is midway between the grooves at 78 and 128, and the half step of 22.5 degrees
    // centres the rivets between multiples of 45.
    for (int i = 0; i < 8; ++i) rivet(polar(103, i * 45 + 22.5), 5);
    // Central dome.
    circle(cr, kC, kC + 4, 50);
    setColor(cr, Rgba{0, 0, 0, 0.3});
    cairo_fill(cr);
    circle(cr, kC, kC, 50);
    radialSource(cr, kC - 18, kC - 20, 4, kC, kC, 50,
                 {{0.0, hex(0xffffff)}, {0.4, hex(0xb4bfca)}, {1.0, hex(0x4c5663)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x2b323b));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Scratches.
    for (int i = 0; i < 14; ++i) {
        Pt p = polar(rng.range(20, 150), rng.range(0, 360));
        double a = rng.range(0, M_PI), l = rng.range(8, 26);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, p.x + l * std::cos(a), p.y + l * std::sin(a));
        setColor(cr, Rgba{1, 1, 1, 0.35});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    bevel(cr, kR, kR - 10, 1.0);
    rimOutline(cr, hex(0x1f252c));
}

void paintCitrus(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(202);
    boardShadow(c);
    circle(cr, kC, kC, kR);
    linearSource(cr, 0, kC - kR, 0, kC + kR, {{0.0, hex(0xffb43a)}, {1.0, hex(0xe86a10)}});
    cairo_fill(cr);
    circle(cr, kC, kC, kR - 11);
    setColor(cr, hex(0xfff3d6));
    cairo_fill(cr);
    const int n = 10;
    for (int i = 0; i < n; ++i) {
        // Trimming 2.2 degrees from both sides leaves 4.4 degrees of pale pith between neighbours.
        // Segment 0 runs from 2.2 to 33.8 degrees.
        const double a0 = i * 360.0 / n + 2.2, a1 = (i + 1) * 360.0 / n - 2.2;
        cairo_new_sub_path(cr);
        // The tip lies at radius 16, where the centre disc drawn later covers it.
        Pt inner = polar(16, (a0 + a1) / 2);
        cairo_move_to(cr, inner.x, inner.y);
        for (int k = 0; k <= 20; ++k) {
            Pt p = polar(kR - 22, a0 + (a1 - a0) * k / 20.0);
            cairo_line_to(cr, p.x, p.y);
        }
        cairo_close_path(cr);
        radialSource(cr, kC, kC, 10, kC, kC, kR - 20,
                     {{0.0, hex(0xffd36b)}, {0.7, hex(0xffa620)}, {1.0, hex(0xf57f12)}});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xfff8e6, 0.9));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Juice cells: small light teardrops along the segment.
        for (int k = 0; k < 9; ++k) {
            double a = rng.range(a0 + 3, a1 - 3), r = rng.range(35, kR - 32);
            Pt p = polar(r, a);
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            // polar() and cairo_rotate both turn clockwise on this canvas, so the same angle
            // points the long axis of the cell at the centre.
            cairo_rotate(cr, a * M_PI / 180);
            ellipse(cr, 0, 0, 2.5, 8);
            setColor(cr, Rgba{1, 1, 0.9, 0.45});
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    circle(cr, kC, kC, 16);
    setColor(cr, hex(0xfff8e6));
    cairo_fill(cr);
    // Peel pores.
    cairo_save(cr);
    // The clip takes the fill rule in force when it is made, which limits the pores to the peel
    // between 149 and 160.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circle(cr, kC, kC, kR);
    circle(cr, kC, kC, kR - 11);
    cairo_clip(cr);
    // Dots are scattered over the whole disc and the clip keeps those in the peel. That ring is
    // about 13 percent of the area, so roughly 29 of the 220 show.
    speckles(cr, rng, 220, kR, 1.2, hex(0xc55008, 0.5), hex(0xffd08a, 0.6));
    cairo_restore(cr);
    sheen(cr, 1.2);
    rimOutline(cr, hex(0x8a3a06));
}

void paintCheese(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(303);
    boardShadow(c);
    circle(cr, kC, kC, kR);
    linearSource(cr, 0, kC - kR, 0, kC + kR, {{0.0, hex(0xe8483a)}, {1.0, hex(0x9e1d16)}});
    cairo_fill(cr);
    circle(cr, kC, kC, kR - 13);
    radialSource(cr, kC - 30, kC - 40, 10, kC, kC, kR,
                 {{0.0, hex(0xfff1a0)}, {0.7, hex(0xffd54a)}, {1.0, hex(0xf0b52a)}});
    cairo_fill(cr);
    std::vector<std::pair<Pt, double>> holes;
    // Holes are placed by trial and rejection. The limit of 400 tries ends the loop even when no
    // room is left, in which case there are fewer than 16.
    for (int tries = 0; tries < 400 && holes.size() < 16; ++tries) {
        double r = rng.range(7, 20);
        // Subtracting r keeps the far edge of a hole within radius 140, clear of the wax that
        // starts at 147.
        Pt p = polar(rng.range(0, kR - 20 - r), rng.range(0, 360));
        bool free = true;
        // Keeps more than 8 units of cheese between edges: holes of radius 20 and 10 need centres
        // more than 38 apart.
        for (const auto& [q, qr] : holes) free = free && std::hypot(p.x - q.x, p.y - q.y) > r + qr + 8;
        if (free) holes.push_back({p, r});
    }
    for (const auto& [p, r] : holes) {
        circle(cr, p.x, p.y, r);
        setColor(cr, hex(0xd9961c));
        cairo_fill(cr);
        // The lighter disc is smaller and shifted down and right, leaving a dark crescent at the
        // upper left that gives the hole depth.
        circle(cr, p.x + r * 0.15, p.y + r * 0.2, r * 0.82);
        radialSource(cr, p.x, p.y + r * 0.3, 0.5, p.x, p.y, r, {{0.0, hex(0xffe27a)}, {1.0, hex(0xf2bb34)}});
        cairo_fill(cr);
        // With y pointing down this is the lower arc, the lip that catches the light.
        cairo_arc(cr, p.x, p.y, r, M_PI * 0.1, M_PI * 0.9);
        setColor(cr, Rgba{1, 1, 1, 0.6});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    bevel(cr, kR, kR - 13, 0.8);
    sheen(cr, 0.8);
    rimOutline(cr, hex(0x5e0e0a));
}

void paintRuneStone(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(404);
    boardShadow(c);
    circle(cr, kC, kC, kR);
    radialSource(cr, kC - 40, kC - 50, 10, kC, kC, kR,
                 {{0.0, hex(0x9aa0a8)}, {0.7, hex(0x656b75)}, {1.0, hex(0x3f444c)}});
    cairo_fill(cr);
    cairo_save(cr);
    circle(cr, kC, kC, kR);
    cairo_clip(cr);
    speckles(cr, rng, 500, kR, 2.2, hex(0x2e3238, 0.35), hex(0xc8ccd2, 0.3));
    cairo_restore(cr);
    // Carved groove ring holding the runes.
    for (double r : {132.0, 92.0}) {
        circle(cr, kC, kC, r);
        setColor(cr, Rgba{0, 0, 0, 0.45});
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        circle(cr, kC, kC, r + 3);
        setColor(cr, Rgba{1, 1, 1, 0.18});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Runes: short angular strokes, glowing cyan.
    Canvas runes(kSize, kSize);
    // The runes get their own transparent canvas so that a copy can be blurred into a glow without
    // blurring the stone.
    cairo_t* rc = runes.cr();
    for (int i = 0; i < 8; ++i) {
        cairo_save(rc);
        Pt p = polar(112, i * 45);
        cairo_translate(rc, p.x, p.y);
        // The turn of 45 degrees per rune matches its place on the circle, so its top points
        // outwards. At radius 112 with a half height of 12 it fits between the grooves at 92 and
        // 132.
        cairo_rotate(rc, i * M_PI / 4);
        // Four shapes serve eight places, so opposite runes are alike.
        int kind = i % 4;
        cairo_move_to(rc, 0, -12);
        cairo_line_to(rc, 0, 12);
        if (kind == 0) {
            cairo_move_to(rc, 0, -4);
            cairo_line_to(rc, 8, -12);
            cairo_move_to(rc, 0, 4);
            cairo_line_to(rc, 8, -4);
        }
        if (kind == 1) {
            cairo_move_to(rc, -8, -6);
            cairo_line_to(rc, 0, 2);
            cairo_line_to(rc, 8, -6);
        }
        if (kind == 2) {
            cairo_move_to(rc, 0, -12);
            cairo_line_to(rc, 8, -4);
            cairo_line_to(rc, 0, 4);
        }
        if (kind == 3) {
            cairo_move_to(rc, -8, 0);
            cairo_line_to(rc, 8, 0);
            cairo_move_to(rc, -6, -10);
            cairo_line_to(rc, 6, 10);
        }
        // Restoring brings back the transform but keeps the path, so the runes gather in one path
        // and are stroked together after the loop.
        cairo_restore(rc);
    }
    cairo_set_line_width(rc, 3.5);
    cairo_set_source_rgba(rc, 0.3, 0.95, 1.0, 1);
    cairo_stroke_preserve(rc);
    Canvas halo(kSize, kSize);
    halo.paint(runes);
    blur(halo, 9);
    // One layer of blurred colour is faint, so the halo goes down twice. The sharp runes must
    // follow, or the glow would veil them.
    c.paint(halo, 0, 0, 1.0);
    c.paint(halo, 0, 0, 0.8);
    c.paint(runes);
    // Cracks.
    for (int i = 0; i < 5; ++i) {
        Pt p = polar(rng.range(30, 150), rng.range(0, 360));
        cairo_move_to(cr, p.x, p.y);
        double a = rng.range(0, 2 * M_PI);
        for (int k = 0; k < 4; ++k) {
            // Each crack is four 9-unit steps that turn by at most 0.8 radians, so it wanders
            // without folding back sharply.
            a += rng.range(-0.8, 0.8);
            p.x += 9 * std::cos(a), p.y += 9 * std::sin(a);
            cairo_line_to(cr, p.x, p.y);
        }
        setColor(cr, Rgba{0.1, 0.1, 0.12, 0.6});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Centre gem.
    polygon(cr, {{kC, kC - 34}, {kC + 30, kC}, {kC, kC + 34}, {kC - 30, kC}});
    linearSource(cr, kC - 30, kC - 34, kC + 30, kC + 34,
                 {{0.0, hex(0xb8ffff)}, {0.5, hex(0x2ad0e8)}, {1.0, hex(0x0b6a8a)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x0a2f3c));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Lightens the upper right quarter alone, which makes the flat diamond look cut.
    polygon(cr, {{kC, kC - 34}, {kC + 30, kC}, {kC, kC}});
    setColor(cr, Rgba{1, 1, 1, 0.35});
    cairo_fill(cr);
    bevel(cr, kR, kR - 12, 1.0);
    rimOutline(cr, hex(0x1c1f24));
}

void paintPizza(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(505);
    boardShadow(c);
    circle(cr, kC, kC, kR);
    // The inner circle has radius 136, so the colour change is squeezed into the crust, the part
    // that stays visible.
    radialSource(cr, kC, kC, kR - 24, kC, kC, kR,
                 {{0.0, hex(0xf6c46a)}, {0.6, hex(0xe0963c)}, {1.0, hex(0xa8601e)}});
    cairo_fill(cr);
    wobblyCircle(cr, kC, kC, kR - 20, 2.5, rng);
    setColor(cr, hex(0xd2301c));
    cairo_fill(cr);
    // Melted cheese: a lumpy layer with a few bubbles.
    wobblyCircle(cr, kC, kC, kR - 28, 6, rng);
    radialSource(cr, kC - 30, kC - 30, 10, kC, kC, kR, {{0.0, hex(0xfff3b8)}, {1.0, hex(0xffcf56)}});
    cairo_fill(cr);
    for (int i = 0; i < 30; ++i) {
        // Centres reach 120 and radii 5, so a bubble ends by 125, inside the cheese even where its
        // edge dips to 126.
        Pt p = polar(rng.range(0, kR - 40), rng.range(0, 360));
        circle(cr, p.x, p.y, rng.range(2, 5));
        setColor(cr, hex(0xe9a530, 0.55));
        cairo_fill(cr);
    }
    // Pepperoni.
    const double pep[][2] = {{0, 0},    {95, 20}, {95, 100}, {95, 170}, {95, 250},
                             {95, 320}, {50, 60}, {50, 200}, {50, 290}};
    for (const auto& q : pep) {
        // The table holds radius and polar degrees. The closest slices are 50 apart and a slice is
        // 44 wide, so they do not overlap; check this when adding one.
        Pt p = polar(q[0], q[1]);
        circle(cr, p.x + 1, p.y + 3, 22);
        setColor(cr, Rgba{0.4, 0.05, 0, 0.3});
        cairo_fill(cr);
        circle(cr, p.x, p.y, 22);
        radialSource(cr, p.x - 6, p.y - 6, 2, p.x, p.y, 22, {{0.0, hex(0xe8503a)}, {1.0, hex(0xa3221a)}});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x6e1410));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int k = 0; k < 5; ++k) {
            // The farthest spot lies 13 off on both axes, 18.4 from the middle; with radius 3 it
            // ends at 21.4, still inside the slice's 22.
            circle(cr, p.x + rng.range(-13, 13), p.y + rng.range(-13, 13), rng.range(1.5, 3));
            setColor(cr, hex(0x7a1510, 0.7));
            cairo_fill(cr);
        }
    }
    // Basil leaves.
    for (double a : {140.0, 230.0, 20.0}) {
        Pt p = polar(130 - 8, a);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, a * M_PI / 180 + 0.6);
        ellipse(cr, 0, 0, 11, 5);
        setColor(cr, hex(0x3e9a2a));
        cairo_fill(cr);
        cairo_move_to(cr, -10, 0);
        cairo_line_to(cr, 10, 0);
        setColor(cr, hex(0x86d060));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    sheen(cr, 0.8);
    rimOutline(cr, hex(0x6a3510));
}

void paintIce(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(606);
    boardShadow(c);
    circle(cr, kC, kC, kR);
    radialSource(cr, kC - 40, kC - 50, 10, kC, kC, kR,
                 {{0.0, hex(0xf4fdff)}, {0.6, hex(0x9fdcf6)}, {1.0, hex(0x4a9fd6)}});
    cairo_fill(cr);
    cairo_save(cr);
    circle(cr, kC, kC, kR);
    cairo_clip(cr);
    // Facets: triangles between six spokes, alternately lighter.
    for (int i = 0; i < 12; ++i) {
        // The corners lie 10 beyond the rim because a triangle's outer side is straight: its
        // middle is at 170 * cos(15) = 164, past the clip. Corners on the rim itself would leave
        // gaps at 154.5.
        Pt a = polar(kR + 10, i * 30), b = polar(kR + 10, (i + 1) * 30);
        polygon(cr, {{kC, kC}, {a.x, a.y}, {b.x, b.y}});
        setColor(cr, i % 2 ? Rgba{1, 1, 1, 0.12} : Rgba{0.1, 0.3, 0.6, 0.08});
        cairo_fill(cr);
    }
    // A big snowflake etched into the ice.
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, kC, kC);
        // Turning by 60 degrees puts the arms on borders between the 30-degree facets.
        cairo_rotate(cr, i * M_PI / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -130);
        for (double d : {50.0, 85.0, 115.0}) {
            // Twigs get shorter towards the tip: 24, 19.8 and 16.2 for the three distances.
            double l = 30 - d * 0.12;
            cairo_move_to(cr, 0, -d);
            cairo_line_to(cr, l, -d - l);
            cairo_move_to(cr, 0, -d);
            cairo_line_to(cr, -l, -d - l);
        }
        cairo_restore(cr);
    }
    setColor(cr, Rgba{1, 1, 1, 0.7});
    cairo_set_line_width(cr, 5);
    // The path is kept so that a thin blue line can run down the middle of the wide white one,
    // giving the etched look.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0x5ab4e6, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    speckles(cr, rng, 160, kR, 1.8, Rgba{1, 1, 1, 0.2}, Rgba{1, 1, 1, 0.7});
    cairo_restore(cr);
    // Covers the point where the six arms meet, which would otherwise be a blot of overlapping
    // strokes.
    circle(cr, kC, kC, 22);
    radialSource(cr, kC - 6, kC - 6, 2, kC, kC, 22, {{0.0, hex(0xffffff)}, {1.0, hex(0x7cc8f0)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x2f6fa8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    bevel(cr, kR, kR - 12, 1.2);
    sheen(cr, 1.4);
    rimOutline(cr, hex(0x1f4f80));
}

void paintLava(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(707);
    boardShadow(c);
    circle(cr, kC, kC, kR);
    radialSource(cr, kC - 30, kC - 40, 10, kC, kC, kR,
                 {{0.0, hex(0x5a4340)}, {0.7, hex(0x2e2224)}, {1.0, hex(0x181213)}});
    cairo_fill(cr);
    cairo_save(cr);
    circle(cr, kC, kC, kR - 4);
    cairo_clip(cr);
    speckles(cr, rng, 400, kR, 2.5, hex(0x0c0808, 0.5), hex(0x7a6460, 0.35));
    // Glowing fissures branching out of a molten core.
    Canvas cracks(kSize, kSize);
    cairo_t* k = cracks.cr();
    // A std::function is used because the lambda calls itself by name. x, y, a and w are copies,
    // so a side branch does not disturb the fissure it leaves.
    std::function<void(double, double, double, double, int)> branch = [&](double x, double y, double a,
                                                                          double w, int depth) {
        for (int s = 0; s < 7; ++s) {
            a += rng.range(-0.5, 0.5);
            double nx = x + 14 * std::cos(a), ny = y + 14 * std::sin(a);
            cairo_move_to(k, x, y);
            cairo_line_to(k, nx, ny);
            // The width changes from step to step, so the segments are stroked one at a time.
            cairo_set_line_width(k, w);
            cairo_set_source_rgba(k, 1, 0.55, 0.1, 1);
            cairo_stroke(k);
            // A main fissure starts 6 wide and its seventh segment is about 2.4; the floor of 1
            // keeps thin side branches visible.
            x = nx, y = ny, w = std::max(1.0, w * 0.86);
            // Side branches stop at depth 2, so recursion is at most three levels deep, with seven
            // steps of 14 units in each call.
            if (depth < 2 && rng.chance(0.25)) branch(x, y, a + rng.range(-1.2, 1.2), w * 0.7, depth + 1);
        }
    };
    // The starts are about 0.9 radians apart and move by up to 0.3, so neighbouring fissures set
    // off at least 0.29 radians apart.
    for (int i = 0; i < 7; ++i) branch(kC, kC, i * 2 * M_PI / 7 + rng.range(-0.3, 0.3), 6, 0);
    Canvas halo(kSize, kSize);
    halo.paint(cracks);
    blur(halo, 10);
    c.paint(halo);
    c.paint(halo, 0, 0, 0.7);
    c.paint(cracks);
    cairo_restore(cr);
    // The core is drawn after the fissures to hide the point where they join.
    circle(cr, kC, kC, 30);
    radialSource(cr, kC, kC, 2, kC, kC, 30,
                 {{0.0, hex(0xfff6a0)}, {0.5, hex(0xffa020)}, {1.0, hex(0xd0400c)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x3a1008));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    bevel(cr, kR, kR - 12, 1.0);
    rimOutline(cr, hex(0x0a0606));
}

// The cut of a board into three pieces: three jagged lines from a point near the centre out
// past the rim. Piece i lies between line i and line i + 1.
struct Cut {
    // Each line begins at the shared hub and ends on the circle of radius kR + 60; piecePath
    // relies on both ends.
    std::vector<std::vector<Pt>> lines;
};

// The seed alone decides the cut, so a board breaks the same way in each run of the tool. Its own
// generator keeps the cut independent of the painting.
Cut makeCut(uint32_t seed) {
    Rng rng(seed);
    Cut cut;
    const Pt hub{kC + rng.range(-18, 18), kC + rng.range(-18, 18)};
    const double base = rng.range(0, 120);
    for (int i = 0; i < 3; ++i) {
        // Base directions of neighbouring lines stay 84 to 156 degrees apart (120 plus or minus
        // 36), so no piece becomes a sliver.
        const double a = base + i * 120 + rng.range(-18, 18);
        std::vector<Pt> l{hub};
        for (double r = 22; r < kR + 30; r += rng.range(16, 26)) {
            Pt p = polar(r, a + rng.range(-9, 9));
            // Bends the line from the off-centre hub to the board's centre. The shift is 86
            // percent of the hub's offset at r = 22 and zero at the rim, so there is no jump at
            // the start.
            p.x += (hub.x - kC) * (1 - r / kR), p.y += (hub.y - kC) * (1 - r / kR);
            l.push_back(p);
        }
        // The end has no jitter and lies exactly on the circle that piecePath follows.
        l.push_back(polar(kR + 60, a));
        cut.lines.push_back(l);
    }
    return cut;
}

void piecePath(cairo_t* cr, const Cut& cut, int i) {
    const auto& a = cut.lines[i];
    const auto& b = cut.lines[(i + 1) % 3];
    cairo_new_path(cr);
    for (const auto& p : a) cairo_line_to(cr, p.x, p.y);
    // Go round outside the board from the end of line a to the end of line b.
    const Pt ea = a.back(), eb = b.back();
    // atan2 jumps from pi to -pi at the left side. An end at -90 degrees after a start at 150 must
    // count as 270, giving a clockwise arc of 120; the loop below adds the full turn.
    double aa = std::atan2(ea.y - kC, ea.x - kC), ab = std::atan2(eb.y - kC, eb.x - kC);
    while (ab < aa) ab += 2 * M_PI;
    // Radius 220 is well outside the rim outline, so the piece keeps its share of the outline and
    // soft shadow.
    cairo_arc(cr, kC, kC, kR + 60, aa, ab);
    for (auto it = b.rbegin(); it != b.rend(); ++it) cairo_line_to(cr, it->x, it->y);
    cairo_close_path(cr);
}

// Left open, unlike piecePath: closing it would stroke a straight line from the end back to the
// hub.
void cutLinePath(cairo_t* cr, const std::vector<Pt>& l) {
    cairo_new_path(cr);
    for (const auto& p : l) cairo_line_to(cr, p.x, p.y);
}

void savePieces(Sink& sink, const Canvas& board, const std::string& name, uint32_t seed,
                const std::string& use) {
    // Made once for the three pieces; a different cut per piece would leave gaps or overlaps.
    const Cut cut = makeCut(seed);
    for (int i = 0; i < 3; ++i) {
        Canvas piece(kSize, kSize);
        cairo_t* cr = piece.cr();
        cairo_save(cr);
        piecePath(cr, cut, i);
        cairo_clip(cr);
        // Drawn at the same origin, so a piece keeps its place on the canvas and the game needs no
        // offsets to put the board together.
        cairo_set_source_surface(cr, board.surface(), 0, 0);
        cairo_paint(cr);
        // Darken the broken faces a little so the pieces read as split, not sliced.
        cairo_save(cr);
        // Stops the dark edge at 159, before it can run into the shadow outside the board. This
        // clip narrows the piece's clip and is undone by the inner restore.
        circle(cr, kC, kC, kR - 1);
        cairo_clip(cr);
        for (int side : {i, (i + 1) % 3}) {
            cutLinePath(cr, cut.lines[side]);
            setColor(cr, Rgba{0.15, 0.08, 0.03, 0.55});
            // The piece's clip cuts the stroke along its middle, so 2 of the 4 units show on this
            // side and the neighbour gets the other 2.
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        cairo_restore(cr);
        sink.save(piece, "board/" + name + "_p" + std::to_string(i + 1),
                  "break piece " + std::to_string(i + 1) + " of 3 of board " + name, use);
    }
}

}  // namespace

void drawBoards(Sink& sink) {
    sink.section("Boards",
                 "360 x 360, centre (180, 180), playing rim radius 160 (the picture's outline and "
                 "soft shadow reach a little further). `board/<img>` is the level record's picture; "
                 "`_p1`.. `_p3` are its three break pieces on the same canvas.");
    const Wood woods[] = {
        {hex(0xf6d49a), hex(0xd9a25e), hex(0x9a6230), hex(0x5a3418), false},
        {hex(0xe9a878), hex(0xc06a3e), hex(0x80361c), hex(0x4a1c0c), false},
        {hex(0xc99a6a), hex(0x8f5f36), hex(0x4e2e14), hex(0x2e1a0a), true},
    };
    const char* woodNames[] = {"honey oak", "cherry", "dark walnut with an iron hoop"};
    for (int i = 0; i < 3; ++i) {
        Canvas c(kSize, kSize);
        // Painting seeds are 11 to 13 and cut seeds 91 to 93, so a cut can be changed without
        // altering the wood.
        paintWood(c, woods[i], 11 + i);
        const std::string name = std::to_string(i + 1);
        sink.save(c, "board/" + name, std::string("wooden board, ") + woodNames[i],
                  "levels with img \"" + name + "\"");
        savePieces(sink, c, name, 91 + i, "the break pieces of levels with img \"" + name + "\"");
    }
    // One function pointer type fits the boss painters, which take just a canvas and hold their
    // own seeds; paintWood needs colours and a seed, hence the separate loop above.
    struct Boss {
        void (*paint)(Canvas&);
        const char* what;
    };
    // The position gives the file name, boss1 for the first entry. Reordering would move pictures
    // to other records, and a new entry also needs the loop limit of 7 raised.
    const Boss bosses[] = {
        {paintIronShield, "iron shield with rivets"},
        {paintCitrus, "orange slice"},
        {paintCheese, "cheese wheel in red wax"},
        {paintRuneStone, "stone disc with glowing runes"},
        {paintPizza, "pizza"},
        {paintIce, "ice disc with an etched snowflake"},
        {paintLava, "lava rock with glowing cracks"},
    };
    for (int i = 0; i < 7; ++i) {
        Canvas c(kSize, kSize);
        bosses[i].paint(c);
        const std::string name = "boss" + std::to_string(i + 1);
        sink.save(c, "board/" + name, std::string("boss board, ") + bosses[i].what,
                  "boss level records 99" + std::to_string(i + 1) + "nn (img \"" + name + "\")");
        // The canvas must be fully painted by now, since the pieces are copied from its pixels.
        savePieces(sink, c, name, 191 + i, "spare break pieces (a boss board breaks without pieces)");
    }
}

}  // namespace assetgen
