// The three game backgrounds (normal, boss, snow) at the full 720 x 1280 canvas and the boss
// start and end banners. Backgrounds stay dark and quiet around the board so that the board,
// the knives and the items carry the contrast; the light behind the board sits where the
// board stands on the playing screen.
#include <cmath>
#include <string>

#include "Art.h"
#include "Rng.h"

namespace assetgen {

namespace pal = palette;

namespace {

constexpr int kW = 720, kH = 1280;
constexpr double kBoardX = 360, kBoardY = 470;  // where the board stands on the playing screen

void vignette(cairo_t* cr, double strength) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    // Clear inside a circle of 0.35 x 720 = 252 pixels, then darker until strength is reached at
    // about 998. The bottom corners lie some 790 from the outer centre, so even they stay below
    // full strength.
    radialSource(cr, kW / 2.0, kH * 0.42, kW * 0.35, kW / 2.0, kH * 0.45, kH * 0.78,
                 {{0.0, Rgba{0, 0, 0, 0}}, {1.0, Rgba{0, 0, 0, strength}}});
    cairo_fill(cr);
}

void spotlight(cairo_t* cr, Rgba light, double radius) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    // Alpha drops to 35 percent at half the radius, faster than a straight fade: a light of 0.28
    // with radius 520 is down to 0.098 at 260 pixels.
    radialSource(cr, kBoardX, kBoardY, 0, kBoardX, kBoardY, radius,
                 {{0.0, light}, {0.5, withAlpha(light, light.a * 0.35)}, {1.0, withAlpha(light, 0)}});
    cairo_fill(cr);
}

void bokeh(Canvas& c, Rng& rng, int count, Rgba color, double rmin, double rmax) {
    // The discs get their own layer so that one blur softens them and leaves the background sharp.
    // Each disc takes four numbers from rng in a fixed order; adding or reordering a draw changes
    // the discs after it.
    Canvas layer(kW, kH);
    for (int i = 0; i < count; ++i) {
        double x = rng.range(0, kW), y = rng.range(0, kH), r = rng.range(rmin, rmax);
        circle(layer.cr(), x, y, r);
        setColor(layer.cr(), withAlpha(color, color.a * rng.range(0.3, 1.0)));
        cairo_fill(layer.cr());
    }
    blur(layer, 6);
    c.paint(layer);
}

void rays(cairo_t* cr, int count, Rgba color, double spin) {
    for (int i = 0; i < count; ++i) {
        // Rays start 2 pi / count apart and fill 0.3 of that step: 16 rays are 22.5 degrees apart
        // and 6.75 degrees wide.
        double a0 = spin + i * 2 * M_PI / count, a1 = a0 + M_PI / count * 0.6;
        cairo_move_to(cr, kBoardX, kBoardY);
        // 1600 reaches past the farthest canvas corner, about 886 from the board, so the ends of
        // the rays stay out of view.
        cairo_line_to(cr, kBoardX + 1600 * std::cos(a0), kBoardY + 1600 * std::sin(a0));
        cairo_line_to(cr, kBoardX + 1600 * std::cos(a1), kBoardY + 1600 * std::sin(a1));
        cairo_close_path(cr);
    }
    radialSource(cr, kBoardX, kBoardY, 100, kBoardX, kBoardY, 900,
                 {{0.0, color}, {1.0, withAlpha(color, 0)}});
    cairo_fill(cr);
}

void paintNormal(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(1001);
    cairo_rectangle(cr, 0, 0, kW, kH);
    linearSource(cr, 0, 0, 0, kH, {{0.0, hex(0x2f4a6a)}, {0.5, hex(0x22344f)}, {1.0, hex(0x141d30)}});
    cairo_fill(cr);
    // A quiet diamond lattice, like a tiled wall far behind.
    for (int y = -1; y < kH / 80 + 2; ++y)
        for (int x = -1; x < kW / 80 + 2; ++x) {
            // Odd rows shift by half a cell. In row -1, y % 2 is -1, which still counts as true,
            // so the stagger carries on across the top edge.
            double cx = x * 80 + (y % 2 ? 40 : 0), cy = y * 80;
            polygon(cr, {{cx, cy - 36}, {cx + 36, cy}, {cx, cy + 36}, {cx - 36, cy}});
        }
    setColor(cr, Rgba{1, 1, 1, 0.025});
    cairo_fill(cr);
    spotlight(cr, Rgba{0.55, 0.75, 1.0, 0.28}, 520);
    bokeh(c, rng, 26, Rgba{0.7, 0.85, 1.0, 0.12}, 10, 40);
    vignette(cr, 0.55);
}

void paintBoss(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(1002);
    cairo_rectangle(cr, 0, 0, kW, kH);
    linearSource(cr, 0, 0, 0, kH, {{0.0, hex(0x5a1420)}, {0.5, hex(0x3a0c16)}, {1.0, hex(0x1a060c)}});
    cairo_fill(cr);
    rays(cr, 16, Rgba{1, 0.35, 0.2, 0.16}, 0.1);
    spotlight(cr, Rgba{1.0, 0.45, 0.25, 0.35}, 560);
    // Embers rising.
    Canvas embers(kW, kH);
    for (int i = 0; i < 70; ++i) {
        double x = rng.range(0, kW), y = rng.range(0, kH), r = rng.range(1.5, 4.5);
        circle(embers.cr(), x, y, r);
        // Braces evaluate their values from left to right, so green is drawn from rng before
        // alpha. As plain function arguments their order would be up to the compiler, and the
        // picture could differ.
        setColor(embers.cr(), Rgba{1, rng.range(0.4, 0.8), 0.2, rng.range(0.3, 0.9)});
        cairo_fill(embers.cr());
    }
    Canvas halo(kW, kH);
    // blur works in place, so the halo is a copy. It is painted first and the sharp embers go on
    // top.
    halo.paint(embers);
    blur(halo, 8);
    c.paint(halo);
    c.paint(embers);
    vignette(cr, 0.7);
}

void paintSnow(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(1003);
    cairo_rectangle(cr, 0, 0, kW, kH);
    linearSource(cr, 0, 0, 0, kH, {{0.0, hex(0x6fb6e6)}, {0.5, hex(0x3f7fc0)}, {1.0, hex(0x24508a)}});
    cairo_fill(cr);
    spotlight(cr, Rgba{0.9, 0.97, 1.0, 0.4}, 520);
    // Frost creeping in from the edges.
    Canvas frost(kW, kH);
    cairo_t* f = frost.cr();
    for (int i = 0; i < 240; ++i) {
        double t = rng.range(0, 1);
        double x, y;
        switch (i % 4) {
            case 0:
                // Squaring t crowds the dots towards the edge: t = 0.5 lands 30 pixels down
                // instead of 60, so about half of them fall in the outer quarter of the band. The
                // other edges work the same way.
                x = rng.range(0, kW), y = std::pow(t, 2) * 120;
                break;
            case 1:
                x = rng.range(0, kW), y = kH - std::pow(t, 2) * 160;
                break;
            case 2:
                x = std::pow(t, 2) * 90, y = rng.range(0, kH);
                break;
            default:
                x = kW - std::pow(t, 2) * 90, y = rng.range(0, kH);
                break;
        }
        circle(f, x, y, rng.range(10, 40) * (1 - t * 0.7));
        setColor(f, Rgba{1, 1, 1, rng.range(0.15, 0.35)});
        cairo_fill(f);
    }
    blur(frost, 14);
    c.paint(frost);
    // Still snowflakes, faint and of a few sizes.
    for (int i = 0; i < 60; ++i) {
        double x = rng.range(0, kW), y = rng.range(0, kH), r = rng.range(3, 10);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(0, M_PI));
        // Three lines through the centre, each turned 60 degrees from the last, make the six arms.
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, -r, 0);
            cairo_line_to(cr, r, 0);
            cairo_rotate(cr, M_PI / 3);
        }
        cairo_restore(cr);
        setColor(cr, Rgba{1, 1, 1, rng.range(0.25, 0.6)});
        cairo_set_line_width(cr, r * 0.25);
        cairo_stroke(cr);
    }
    vignette(cr, 0.35);
}

// A jagged burst behind the banner text.
void burst(cairo_t* cr, double cx, double cy, double rx, double ry, int points, Rng& rng) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = i * M_PI / points;
        // The two ranges do not overlap: a tip is at least 0.95 of the ellipse and a valley at
        // most 0.8, so the spikes stay distinct whatever numbers are drawn.
        double k = (i % 2 == 0) ? rng.range(0.95, 1.1) : rng.range(0.72, 0.8);
        // A new sub-path has no current point, so the first line_to acts as a move_to.
        cairo_line_to(cr, cx + rx * k * std::cos(a), cy + ry * k * std::sin(a));
    }
    cairo_close_path(cr);
}

void paintBossStart(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(2001);
    auto shape = [&](cairo_t* p) {
        // Seeding anew inside the lambda gives the same jagged outline on each call, so shadow and
        // body match; a generator shared between the calls would have moved on.
        Rng r2(2002);
        burst(p, 320, 110, 300, 92, 18, r2);
    };
    softShadow(c, shape, 0, 8, 10, Rgba{0, 0, 0, 0.5});
    shape(cr);
    linearSource(cr, 0, 20, 0, 200, {{0.0, hex(0xff5a2a)}, {0.5, hex(0xc81a14)}, {1.0, hex(0x6a080a)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x2a0404));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    {
        Rng r3(2003);
        burst(cr, 320, 110, 260, 70, 18, r3);
        setColor(cr, Rgba{1, 0.85, 0.3, 0.25});
        cairo_fill(cr);
    }
    TextStyle big;
    big.size = 84;
    big.top = hex(0xfff6a0);
    big.bottom = hex(0xff9a10);
    big.outline = hex(0x2a0404);
    big.outlineWidth = 7;
    big.shadowDy = 6;
    big.maxWidth = 470;
    drawText(c, "BOSS FIGHT!", 320, 106, big);
    (void)rng;
}

void paintBossEnd(Canvas& c) {
    cairo_t* cr = c.cr();
    // A gold ribbon with folded tails and stars above.
    auto tails = [](cairo_t* p) {
        // The fifth point pulls the outer edge in to x = 44 and so cuts the swallowtail. The
        // second tail mirrors the first about x = 320. Both reach 40 pixels under the band, which
        // hides most of their inner ends.
        polygon(p, {{10, 100}, {110, 100}, {110, 176}, {10, 176}, {44, 138}});
        polygon(p, {{630, 100}, {530, 100}, {530, 176}, {630, 176}, {596, 138}});
    };
    auto band = [](cairo_t* p) { roundedRect(p, 70, 64, 500, 104, 18); };
    // Tails and band share one shadow, painted before either, so the band casts none on the tails.
    softShadow(
        c,
        [&](cairo_t* p) {
            tails(p);
            band(p);
        },
        0, 8, 10, Rgba{0, 0, 0, 0.45});
    tails(cr);
    setColor(cr, hex(0xc07a10));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x4a2a04));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    band(cr);
    linearSource(cr, 0, 64, 0, 168, {{0.0, hex(0xfff0a0)}, {0.45, hex(0xffc830)}, {1.0, hex(0xd8900c)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x4a2a04));
    cairo_stroke(cr);
    roundedRect(cr, 84, 72, 472, 30, 15);
    setColor(cr, Rgba{1, 1, 1, 0.4});
    cairo_fill(cr);
    const double sx[] = {250, 320, 390}, sy[] = {44, 30, 44}, sr[] = {26, 34, 26};
    for (int i = 0; i < 3; ++i) {
        auto st = [&](cairo_t* p) { star(p, sx[i], sy[i], sr[i], sr[i] * 0.45); };
        softShadow(c, st, 0, 3, 3, Rgba{0, 0, 0, 0.4});
        st(cr);
        // Has to be set before fillOutlined, which fills with the current source. The gradient
        // runs from the top to the bottom of this star's outer circle.
        linearSource(cr, 0, sy[i] - sr[i], 0, sy[i] + sr[i], {{0.0, hex(0xfffbd0)}, {1.0, hex(0xffb820)}});
        fillOutlined(cr, st, hex(0x4a2a04), 3);
    }
    TextStyle t;
    t.size = 58;
    t.top = hex(0xffffff);
    t.bottom = hex(0xfff0c0);
    t.outline = hex(0x6a3a04);
    t.outlineWidth = 6;
    t.shadowDy = 4;
    t.maxWidth = 430;
    drawText(c, "BOSS DEFEATED!", 320, 118, t);
}

}  // namespace

void drawScenes(Sink& sink) {
    sink.section("Backgrounds",
                 "720 x 1280, the full canvas; the light behind the board is centred at (360, 470).");
    {
        // Each canvas lives in its own block, so its 720 x 1280 x 4 bytes, about 3.7 MB, are
        // released before the next one is made.
        Canvas c(kW, kH);
        paintNormal(c);
        sink.save(c, "game/bg_normal", "normal background: deep blue with a soft light",
                  "BackGroundManager bg1");
    }
    {
        Canvas c(kW, kH);
        paintBoss(c);
        sink.save(c, "game/bg_boss", "boss background: crimson with rays and embers",
                  "BackGroundManager bgBoss");
    }
    {
        Canvas c(kW, kH);
        paintSnow(c);
        sink.save(c, "game/bg_snow", "snow background: icy blue with frost", "BackGroundManager bgSnow");
    }
    sink.section("Boss banners", "Text art in the picture; both are shown centred and scaled in and out.");
    {
        // The banner is laid out with fixed numbers around x = 320, so the width of 640 cannot
        // change on its own.
        Canvas c(640, 220);
        paintBossStart(c);
        sink.save(c, "game/boss_start", "\"BOSS FIGHT!\" on a red burst", "spBossStart");
    }
    {
        Canvas c(640, 200);
        paintBossEnd(c);
        sink.save(c, "game/boss_end", "\"BOSS DEFEATED!\" on a gold ribbon with stars", "spBossEnd");
    }
}

}  // namespace assetgen
