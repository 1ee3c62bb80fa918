// The pictures particular to single screens: the lucky wheel with its pointer, hub and chests,
// rating stars, ranking medals and the default player icon, the knife collection's slots, the
// new-best badge, the input field and list row frames, the light rays, the menu's knife stand,
// the title logo and the loading panel.
#include <cmath>
#include <string>

#include "Art.h"
#include "Rng.h"

namespace assetgen {

namespace pal = palette;

namespace {

// Segment n of the wheel is centred n x 45 + 22.5 degrees clockwise from the top of the picture:
// turning the wheel that many degrees counter-clockwise brings segment n under the pointer.
void paintWheel(Canvas& c) {
    cairo_t* cr = c.cr();
    // R = 262 around (280, 280) leaves 18 px at the top and sides of the 560 px wide canvas and 34
    // px below, where the shadow falls. These numbers are repeated in the notes that drawUiExtras
    // writes into the index, so change both together.
    const double cx = 280, cy = 280, R = 262, rim = 26;
    softShadow(
        c, [&](cairo_t* p) { circle(p, cx, cy, R); }, 0, 8, 12, Rgba{0, 0, 0, 0.45});
    circle(cr, cx, cy, R);
    linearSource(cr, 0, cy - R, 0, cy + R,
                 {{0.0, hex(0xffd86a)}, {0.5, hex(0xe89a1a)}, {1.0, hex(0xa85a0a)}});
    // The preserving fill keeps the circle as the current path for the stroke that follows. A
    // plain cairo_fill would clear it and the outline would draw nothing.
    cairo_fill_preserve(cr);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // One colour per segment, indexed by n, so the list has to stay as long as the loop below.
    const Rgba segA[] = {hex(0xff5a4a), hex(0xffd23a), hex(0x3aa8f0), hex(0x5cc83a),
                         hex(0xb45ae0), hex(0xff9a2a), hex(0x2fc8c0), hex(0xff6aa8)};
    const double r = R - rim;
    for (int n = 0; n < 8; ++n) {
        // Clockwise from the top: screen angle (radians from +x) = -90 + deg.
        double a0 = (-90 + n * 45) * M_PI / 180, a1 = a0 + M_PI / 4;
        // Starting at the hub makes cairo_arc add the straight edge out to the arc, and closing
        // the path adds the other edge. Without it the shape would be cut off along a chord. With
        // y pointing down, growing angles run clockwise: segment 0 spans -90 to -45 degrees, from
        // the top to the upper right.
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        // am is the middle direction of the slice, -67.5 degrees for segment 0. The gradient
        // starts at the hub and its outer circle is centred halfway out along am, about (325, 171)
        // for segment 0, so the light tint fades outwards along the slice's own axis.
        double am = (a0 + a1) / 2;
        radialSource(cr, cx, cy, 20, cx + r * 0.5 * std::cos(am), cy + r * 0.5 * std::sin(am), r,
                     {{0.0, lighten(segA[n], 0.35)}, {1.0, segA[n]}});
        cairo_fill_preserve(cr);
        // A border shared by two segments is stroked by both. The later segment's fill hides half
        // of the earlier stroke, and its own stroke then restores the full width.
        setColor(cr, Rgba{1, 1, 1, 0.9});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // Prize art on the segments: cash on 0, 2, 6, coins on 3, 5, a star elsewhere. The amounts
    // are labels of the template.
    for (int n = 0; n < 8; ++n) {
        // The icon is placed straight above the hub and the whole frame is turned clockwise by
        // deg, so it lands in the middle of its segment: 112.5 degrees for segment 2. The save and
        // restore around it keep the turns from adding up between segments.
        double deg = n * 45 + 22.5;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, deg * M_PI / 180);
        Canvas icon(120, 120);
        if (n == 0 || n == 2 || n == 6) {
            // Turned by 90 degrees, the note's 78 px length runs along the radius and its 46 px
            // height lies across the slice, where there is less room.
            paintCashNote(icon, 60, 60, 78, 46, 90);
        } else if (n == 3 || n == 5) {
            // The second coin is painted over the first and, once the icon is turned, lies nearer
            // the rim.
            paintCoin(icon, 60, 72, 26);
            paintCoin(icon, 60, 48, 26);
        } else {
            star(icon.cr(), 60, 60, 30, 13);
            linearSource(icon.cr(), 0, 30, 0, 90, {{0.0, hex(0xffffff)}, {1.0, hex(0xffe0a0)}});
            fillOutlined(
                icon.cr(), [](cairo_t* p) { star(p, 60, 60, 30, 13); }, withAlpha(pal::outline, 0.8), 3);
        }
        // Subtracting 60 centres the 120 px icon on a point 0.78 x 236 = 184 px from the hub. A
        // note 78 px long then covers about 145 to 223 px, inside the segment radius of 236.
        cairo_set_source_surface(cr, icon.surface(), -60, -r * 0.78 - 60);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // Rim bulbs.
    for (int i = 0; i < 24; ++i) {
        // The bulbs stand 15 degrees apart. As 24 is even, lit and unlit bulbs still alternate
        // where the circle closes; an odd count would put two lit ones side by side.
        double a = i * M_PI / 12;
        // R - rim / 2 = 249 is the middle of the rim, halfway between the segments' edge at 236
        // and the wheel's edge at 262.
        double bx = cx + (R - rim / 2) * std::cos(a), by = cy + (R - rim / 2) * std::sin(a);
        bool lit = i % 2 == 0;
        if (lit)
            glow(
                c, [&](cairo_t* p) { circle(p, bx, by, 7); }, 6, Rgba{1, 0.9, 0.5, 0.7});
        circle(cr, bx, by, 7);
        radialSource(cr, bx - 2, by - 2, 0.5, bx, by, 7,
                     {{0.0, hex(0xffffff)}, {1.0, lit ? hex(0xffe070) : hex(0xc08a30)}});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x6a3a08));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Drawn after the segments because their white strokes also run along the outer arc; this dark
    // ring covers them and separates the segments from the rim.
    circle(cr, cx, cy, r);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Paints the chest from back to front in fixed coordinates for a 140 px wide canvas: 12 px stay
// free on each side of the 116 px body. Lighter and darker shades are derived from the three
// colours passed in, so a new chest needs no more than those.
void paintChest(Canvas& c, Rgba wood, Rgba band, Rgba gem) {
    cairo_t* cr = c.cr();
    const double x = 12, w = 116;
    softShadow(
        c, [&](cairo_t* p) { roundedRect(p, x, 44, w, 70, 8); }, 0, 4, 6, Rgba{0, 0, 0, 0.4});
    // Body.
    roundedRect(cr, x, 56, w, 60, 8);
    linearSource(cr, 0, 56, 0, 116, {{0.0, wood}, {1.0, darken(wood, 0.35)}});
    cairo_fill_preserve(cr);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Lid, rounded on top.
    cairo_new_path(cr);
    // The lid's lower edge at 62 overlaps the body's top at 56, which hides the body's rounded
    // upper corners. With both control points at y = 14 the curve peaks at 0.25 x 40 + 0.75 x 14 =
    // 20.5, close to where the gradient begins.
    cairo_move_to(cr, x, 62);
    cairo_line_to(cr, x, 40);
    cairo_curve_to(cr, x, 14, x + w, 14, x + w, 40);
    cairo_line_to(cr, x + w, 62);
    cairo_close_path(cr);
    linearSource(cr, 0, 18, 0, 62, {{0.0, lighten(wood, 0.3)}, {1.0, wood}});
    cairo_fill_preserve(cr);
    setColor(cr, pal::outline);
    // Still uses the 3 px width set for the body, since stroking leaves the line width as it is.
    cairo_stroke(cr);
    // Metal bands and lock.
    for (double bx : {x + 18, x + w - 30}) {
        // The bands are only added to the path here. Together with the strip across the seam they
        // are filled and outlined in one go, so one gradient runs over all of them. Both bands sit
        // 18 px in from their side: 30 to 42 and 98 to 110.
        cairo_rectangle(cr, bx, 22, 12, 94);
    }
    cairo_rectangle(cr, x, 58, w, 8);
    linearSource(cr, 0, 20, 0, 116, {{0.0, lighten(band, 0.4)}, {1.0, darken(band, 0.2)}});
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(pal::outline, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, x + w / 2 - 13, 52, 26, 30, 6);
    linearSource(cr, 0, 52, 0, 82, {{0.0, lighten(band, 0.5)}, {1.0, darken(band, 0.25)}});
    cairo_fill_preserve(cr);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    // The gem is a diamond around (70, 66), the middle of the chest's width and close to the
    // middle of the lock plate, so it has to be painted after the plate.
    polygon(cr, {{x + w / 2, 58}, {x + w / 2 + 7, 66}, {x + w / 2, 74}, {x + w / 2 - 7, 66}});
    radialSource(cr, x + w / 2 - 2, 63, 0.5, x + w / 2, 66, 8, {{0.0, lighten(gem, 0.7)}, {1.0, gem}});
    cairo_fill(cr);
    // Lid shine.
    cairo_move_to(cr, x + 12, 38);
    // An open curve that is stroked and not filled, from (24, 38) to (62, 22), so the light
    // follows only the lid's left shoulder.
    cairo_curve_to(cr, x + 20, 24, x + 40, 22, x + 50, 22);
    setColor(cr, Rgba{1, 1, 1, 0.45});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The ribbon goes first so that the disc, whose top is at 46 - 20 = 26, covers its lower ends at
// 30 to 34. Rim, engraved ring and digit colours are all derived from metal, so the same code
// serves each rank.
void paintMedal(Canvas& c, Rgba metal, Rgba ribbon, const char* digit) {
    cairo_t* cr = c.cr();
    // The two strips mirror each other about x = 32, the disc's centre: 18 pairs with 46, 30 with
    // 34 and 38 with 26. Move a point in one and its partner has to move too.
    polygon(cr, {{18, 0}, {30, 0}, {38, 30}, {26, 34}});
    polygon(cr, {{46, 0}, {34, 0}, {26, 30}, {38, 34}});
    setColor(cr, ribbon);
    cairo_fill_preserve(cr);
    setColor(cr, darken(ribbon, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    softShadow(
        c, [](cairo_t* p) { circle(p, 32, 46, 20); }, 0, 2, 3, Rgba{0, 0, 0, 0.35});
    circle(cr, 32, 46, 20);
    radialSource(cr, 26, 40, 1, 32, 46, 20,
                 {{0.0, lighten(metal, 0.6)}, {0.6, metal}, {1.0, darken(metal, 0.3)}});
    cairo_fill_preserve(cr);
    setColor(cr, darken(metal, 0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    circle(cr, 32, 46, 14);
    setColor(cr, withAlpha(darken(metal, 0.3), 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    TextStyle t;
    t.size = 20;
    t.top = hex(0xffffff);
    t.bottom = lighten(metal, 0.5);
    t.outline = darken(metal, 0.6);
    t.outlineWidth = 2;
    // Zero alpha leaves the digit without a visible shadow, whatever colour a TextStyle starts
    // with.
    t.shadow = Rgba{0, 0, 0, 0};
    drawText(c, digit, 32, 46, t);
}

// Paints shadow, side, gold band and top in that order; the top ellipse must come after the side
// to cover its straight upper edge. The centre of the top, (200, 70), is quoted in the index entry
// for ui/menu_stand as the point where the knife rests.
void paintStand(Canvas& c) {
    cairo_t* cr = c.cr();
    // A round wooden stand with a glowing top on which the selected knife stands.
    const double cx = 200, top = 70, rx = 170, ry = 44, h = 70;
    softShadow(
        c, [&](cairo_t* p) { ellipse(p, cx, top + h + 20, rx + 10, ry); }, 0, 6, 14, Rgba{0, 0, 0, 0.5});
    // Side.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, top);
    cairo_line_to(cr, cx - rx, top + h);
    cairo_save(cr);
    // A unit circle scaled by rx and ry gives the elliptic front edge. Going backwards from pi to
    // 0 passes through pi / 2, which is downwards on screen, so the near side is drawn. The
    // restore comes before the stroke: the path keeps its shape, but the pen is no longer scaled
    // and the outline stays evenly wide.
    cairo_translate(cr, cx, top + h);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, cx + rx, top);
    cairo_close_path(cr);
    // The gradient runs sideways, dark at both ends and lighter at 30%, which makes the flat shape
    // look round.
    linearSource(cr, cx - rx, 0, cx + rx, 0,
                 {{0.0, pal::woodDeep}, {0.3, pal::woodMid}, {0.6, pal::woodDark}, {1.0, pal::woodDeep}});
    cairo_fill_preserve(cr);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Gold band around the side.
    cairo_save(cr);
    cairo_new_path(cr);
    // Starts exactly where the arc begins, so no extra line is added. The band repeats the front
    // edge 22 px higher, at y = 118, and is left open to be stroked only.
    cairo_move_to(cr, cx - rx, top + h - 22);
    cairo_save(cr);
    cairo_translate(cr, cx, top + h - 22);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    setColor(cr, pal::gold);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Top.
    ellipse(cr, cx, top, rx, ry);
    radialSource(cr, cx, top, 10, cx, top, rx,
                 {{0.0, pal::woodLight}, {0.8, pal::woodMid}, {1.0, pal::woodDark}});
    cairo_fill_preserve(cr);
    setColor(cr, pal::outline);
    // The restore after the gold band brought back the 3 px width from the side's outline; without
    // it the top would get the band's 7 px.
    cairo_stroke(cr);
    // Scaling both radii by the same factor keeps the grooves in the perspective of the top: 0.75
    // gives 127.5 x 33.
    for (double k : {0.75, 0.5, 0.28}) {
        ellipse(cr, cx, top, rx * k, ry * k);
        setColor(cr, withAlpha(pal::woodDark, 0.35));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    glow(
        c, [&](cairo_t* p) { ellipse(p, cx, top, rx * 0.4, ry * 0.4); }, 16, Rgba{1, 0.9, 0.6, 0.45});
}

// Draws for a 640 x 260 canvas. It is called for ui/logo and again for the loading panel, so a
// change here shows in both pictures.
void paintLogo(Canvas& c) {
    cairo_t* cr = c.cr();
    // Two knives crossed behind the word, the way they stick in a board.
    for (int k = 0; k < 2; ++k) {
        Canvas knife(48, 150);
        paintKnife(knife, k == 0 ? 1 : 3);
        cairo_save(cr);
        // The knife canvas is drawn around its own middle (24, 75), turned about 31.5 degrees
        // either way and enlarged. The turned box of 69.6 x 217.5 px reaches about 111 px up from
        // the pivot at y = 112, so it only just fits below the canvas top.
        cairo_translate(cr, 320, 112);
        cairo_rotate(cr, k == 0 ? 0.55 : -0.55);
        cairo_scale(cr, 1.45, 1.45);
        cairo_set_source_surface(cr, knife.surface(), -24, -75);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    TextStyle t;
    t.size = 120;
    t.top = hex(0xfff6b0);
    t.bottom = hex(0xffa21a);
    t.outline = hex(0x3a1a06);
    t.outlineWidth = 10;
    t.shadowDy = 8;
    t.shadow = Rgba{0, 0, 0, 0.5};
    // Centred at x = 320, a width of 580 leaves 30 px on each side of the canvas.
    t.maxWidth = 580;
    drawText(c, "ZESTWICK", 320, 140, t);
}

}  // namespace

// Each picture gets its own canvas in its own block, is painted and then handed to the sink. The
// section calls open the index tables, so a block has to stay below the section it belongs to.
void drawUiExtras(Sink& sink) {
    sink.section("Lucky wheel",
                 "`ui/wheel` is 560 x 576 (its shadow below) with the wheel centred at (280, 280), radius "
                 "262. Segment n (0 to 7) is centred "
                 "n x 45 + 22.5 degrees clockwise from the top, so turning the wheel by that many "
                 "degrees counter-clockwise brings it under the pointer at the top. Segments 0, 2, 6 "
                 "show cash, 3 and 5 coins, 1, 4, 7 a star; amounts are labels on the template.");
    {
        Canvas c(560, 576);
        paintWheel(c);
        sink.save(c, "ui/wheel", "lucky wheel of 8 segments with rim lights", "LuckyWheelWindow wheel");
    }
    {
        Canvas c(88, 112);
        cairo_t* cr = c.cr();
        // The outline is kept as a function because the shadow, the fill and the edge each need
        // the same path. It mirrors about x = 44: 14 pairs with 74, 4 with 84 and 20 with 68. The
        // tip at (44, 104) is quoted in the index entry.
        auto pin = [](cairo_t* p) {
            cairo_new_path(p);
            cairo_move_to(p, 44, 104);
            cairo_line_to(p, 14, 40);
            cairo_curve_to(p, 4, 20, 20, 6, 44, 6);
            cairo_curve_to(p, 68, 6, 84, 20, 74, 40);
            cairo_close_path(p);
        };
        softShadow(c, pin, 0, 4, 5, Rgba{0, 0, 0, 0.45});
        pin(cr);
        linearSource(cr, 0, 4, 0, 104, {{0.0, hex(0xff8a6a)}, {1.0, hex(0xc8201a)}});
        fillOutlined(cr, pin, hex(0x4a0808), 3);
        circle(cr, 44, 30, 11);
        setColor(cr, hex(0xfff0e0));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x4a0808));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        sink.save(c, "ui/wheel_pointer", "wheel pointer, tip at (44, 104) pointing down", "LuckyWheelWindow");
    }
    {
        Canvas c(160, 160);
        paintRoundButton(c, 80, 80, 76, pal::red, false);
        sink.save(c, "ui/wheel_hub", "round red hub button (label \"SPIN\" on the template)",
                  "LuckyWheelWindow spin");
    }
    {
        // The four lists run in parallel and are indexed by i, while the file names count from 1:
        // woods[0] ends up in ui/chest_1. A new chest needs an entry in each list and a higher
        // loop limit.
        const Rgba woods[] = {hex(0xb06a34), hex(0x8a96a8), hex(0xe0a020), hex(0x7a3ab8)};
        const Rgba bands[] = {hex(0x9aa4b0), hex(0xdfe6ee), hex(0xfff0a0), hex(0xffc83a)};
        const Rgba gems[] = {hex(0x40c0ff), hex(0x30d070), hex(0xff3040), hex(0xff60e0)};
        const char* what[] = {"wooden chest (5 spins)", "silver chest (10 spins)", "gold chest (15 spins)",
                              "royal chest (20 spins)"};
        for (int i = 0; i < 4; ++i) {
            Canvas c(140, 124);
            paintChest(c, woods[i], bands[i], gems[i]);
            sink.save(c, "ui/chest_" + std::to_string(i + 1), what[i], "LuckyWheelWindow chests");
        }
        Canvas g(180, 180);
        cairo_t* cr = g.cr();
        for (int i = 0; i < 12; ++i) {
            cairo_move_to(cr, 90, 90);
            // Rays start every 30 degrees and are about 12.9 degrees wide. All twelve are
            // collected in one path and filled once, so a single gradient covers them.
            double a0 = i * M_PI / 6, a1 = a0 + M_PI / 14;
            cairo_line_to(cr, 90 + 90 * std::cos(a0), 90 + 90 * std::sin(a0));
            cairo_line_to(cr, 90 + 90 * std::cos(a1), 90 + 90 * std::sin(a1));
            cairo_close_path(cr);
        }
        // The alpha reaches 0 at radius 90, which is also the edge of the 180 px canvas, so
        // neither the rays' straight ends nor the picture's border shows.
        radialSource(cr, 90, 90, 10, 90, 90, 90,
                     {{0.0, Rgba{1, 0.95, 0.6, 0.9}}, {1.0, Rgba{1, 0.85, 0.3, 0}}});
        cairo_fill(cr);
        circle(cr, 90, 90, 60);
        radialSource(cr, 90, 90, 0, 90, 90, 60, {{0.0, Rgba{1, 1, 0.8, 0.8}}, {1.0, Rgba{1, 0.9, 0.4, 0}}});
        cairo_fill(cr);
        sink.save(g, "ui/chest_glow", "golden glow with rays behind a chest", "LuckyWheelWindow effs");
    }
    sink.section("Other screens", "");
    {
        // Both states share one star path, so swapping the pictures does not move the star. The
        // lit one gets a stronger shadow and a gloss spot.
        for (bool full : {true, false}) {
            Canvas c(80, 80);
            auto st = [](cairo_t* p) { star(p, 40, 42, 36, 16); };
            softShadow(c, st, 0, 3, 4, Rgba{0, 0, 0, full ? 0.35 : 0.2});
            st(c.cr());
            if (full)
                linearSource(c.cr(), 0, 6, 0, 78,
                             {{0.0, hex(0xfff6a0)}, {0.6, pal::gold}, {1.0, hex(0xf09a10)}});
            else
                linearSource(c.cr(), 0, 6, 0, 78, {{0.0, hex(0xd8dce2)}, {1.0, hex(0xa0a6b0)}});
            fillOutlined(c.cr(), st, full ? pal::goldDark : hex(0x6a707a), 3);
            if (full) {
                ellipse(c.cr(), 31, 32, 6, 9);
                setColor(c.cr(), Rgba{1, 1, 1, 0.55});
                cairo_fill(c.cr());
            }
            sink.save(c, full ? "ui/star_full" : "ui/star_empty",
                      full ? "lit rating star" : "unlit rating star", "GameRateWindow stars and starfulls");
        }
    }
    {
        const Rgba metals[] = {hex(0xffc83a), hex(0xc8d0da), hex(0xd08a4a)};
        const Rgba ribbons[] = {hex(0xe83a3a), hex(0x3a7ae8), hex(0x3ab85a)};
        const char* digits[] = {"1", "2", "3"};
        for (int i = 0; i < 3; ++i) {
            Canvas c(64, 70);
            paintMedal(c, metals[i], ribbons[i], digits[i]);
            // The explicit std::string is needed: two C strings cannot be joined with +.
            sink.save(c, "ui/medal_" + std::to_string(i + 1), std::string("rank medal ") + digits[i],
                      "CashRankWindow row parts r1, r2, r3");
        }
    }
    {
        Canvas c(88, 88);
        cairo_t* cr = c.cr();
        circle(cr, 44, 44, 40);
        linearSource(cr, 0, 4, 0, 84, {{0.0, hex(0x9ad0ff)}, {1.0, hex(0x3a7ac8)}});
        cairo_fill(cr);
        // The shoulders' ellipse reaches down to y = 110, past the disc and the 88 px canvas, so
        // head and shoulders are clipped to the circle. The white ring comes after the restore, as
        // the clip would cut off the outer half of its stroke.
        cairo_save(cr);
        circle(cr, 44, 44, 40);
        cairo_clip(cr);
        circle(cr, 44, 36, 15);
        setColor(cr, hex(0xf4f8ff));
        cairo_fill(cr);
        ellipse(cr, 44, 84, 30, 26);
        cairo_fill(cr);
        cairo_restore(cr);
        circle(cr, 44, 44, 40);
        setColor(cr, hex(0xffffff));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        sink.save(c, "ui/avatar_default", "default player icon", "CashRankWindow iconNormal, own row");
    }
    {
        for (bool sel : {false, true}) {
            Canvas c(140, 140);
            cairo_t* cr = c.cr();
            // The corner ends at 6 + 22 = 28 px, inside the 32 px slice border, so stretching
            // leaves it alone. Both states use the same rectangle and differ only in colours and
            // edge width.
            roundedRect(cr, 6, 6, 128, 128, 22);
            if (sel)
                linearSource(cr, 0, 6, 0, 134, {{0.0, hex(0xfff2b0)}, {1.0, hex(0xffc83a)}});
            else
                linearSource(cr, 0, 6, 0, 134, {{0.0, hex(0x4a5275)}, {1.0, hex(0x30354f)}});
            cairo_fill_preserve(cr);
            setColor(cr, sel ? hex(0xff7a1a) : hex(0x1a1d2e));
            cairo_set_line_width(cr, sel ? 6 : 3);
            cairo_stroke(cr);
            roundedRect(cr, 12, 12, 116, 40, 16);
            setColor(cr, Rgba{1, 1, 1, sel ? 0.35 : 0.08});
            cairo_fill(cr);
            sink.save(c, sel ? "ui/slot_selected" : "ui/slot",
                      sel ? "selected knife slot, 9-slice 32,32,32,32" : "knife slot, 9-slice 32,32,32,32",
                      sel ? "ChooseSetsWindow item bgSelect" : "ChooseSetsWindow item bg1, chooser slots");
        }
    }
    {
        // The keyboard's and gamepad's focus: the selected slot's orange edge with a white line
        // inside and a soft glow outside, open in the middle so the button shows through.
        Canvas c(96, 96);
        cairo_t* cr = c.cr();
        softShadow(
            c,
            [](cairo_t* p) {
                cairo_new_path(p);
                roundedRect(p, 10, 10, 76, 76, 22);
            },
            0, 0, 6, Rgba{1.0, 0.78, 0.23, 0.85});
        // The clear operator erases the shadow's colour inside the ring and leaves the middle
        // transparent. It must be set back to over before the strokes, which would otherwise erase
        // as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        roundedRect(cr, 16, 16, 64, 64, 16);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        roundedRect(cr, 11, 11, 74, 74, 21);
        setColor(cr, hex(0xff7a1a));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        // This stroke covers 14.25 to 16.75 px from the edge. It meets the orange one, which ends
        // at 14.5, and hides the rim of the cleared area at 16.
        roundedRect(cr, 15.5, 15.5, 65, 65, 17);
        setColor(cr, hex(0xfff2b0));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        sink.save(c, "ui/focus_ring", "the focus of keys and gamepads, 9-slice 30,30,30,30",
                  "FocusRing (scenes/FocusRing)");
    }
    {
        Canvas c(220, 90);
        cairo_t* cr = c.cr();
        // No words on the tag: the fail screen writes the language's text over it, turned with it.
        auto tag = [](cairo_t* p) {
            cairo_new_path(p);
            roundedRect(p, 14, 15, 192, 60, 30);
        };
        softShadow(c, tag, 0, 4, 5, Rgba{0, 0, 0, 0.4});
        tag(cr);
        linearSource(cr, 0, 14, 0, 76, {{0.0, hex(0xff8a5a)}, {1.0, hex(0xe0201a)}});
        fillOutlined(cr, tag, hex(0x5a0808), 3);
        sink.save(c, "ui/badge_new_best", "red tag for the new-best text", "GameFailWindow new-best badge");
    }
    {
        Canvas c(96, 80);
        cairo_t* cr = c.cr();
        roundedRect(cr, 3, 3, 90, 74, 18);
        setColor(cr, hex(0xffffff));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xd08a4a));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // Shades the top of the field as if it were sunken. Below y = 18 the gradient stays
        // transparent, so painting everything only tints the first 13 px; the clip keeps the tint
        // off the frame and the area outside it.
        cairo_save(cr);
        roundedRect(cr, 5, 5, 86, 70, 16);
        cairo_clip(cr);
        linearSource(cr, 0, 5, 0, 18, {{0.0, Rgba{0.3, 0.15, 0, 0.18}}, {1.0, Rgba{0.3, 0.15, 0, 0}}});
        cairo_paint(cr);
        cairo_restore(cr);
        sink.save(c, "ui/input", "text input frame, 9-slice 24,24,24,24",
                  "InviteWindow and InviteCodeWindow input");
    }
    {
        Canvas c(120, 96);
        cairo_t* cr = c.cr();
        // A translucent slab 2 px lower than the row, of which just the lower edge remains
        // visible. The bottom slice border is 34 px because the row ends at y = 86, well above the
        // canvas edge, and its corners begin at 68.
        roundedRect(cr, 4, 4, 112, 84, 18);
        setColor(cr, Rgba{0.55, 0.32, 0.12, 0.25});
        cairo_fill(cr);
        roundedRect(cr, 4, 2, 112, 84, 18);
        linearSource(cr, 0, 2, 0, 86, {{0.0, hex(0xffffff)}, {1.0, hex(0xfbeed6)}});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xe0b884));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        sink.save(c, "ui/list_row", "list row, 9-slice 28,28,28,34", "CashRankWindow rows and selfItem");
    }
    {
        Canvas c(600, 600);
        cairo_t* cr = c.cr();
        for (int i = 0; i < 18; ++i) {
            // The rays start every 20 degrees and are 8 degrees wide, leaving gaps of 12.
            double a0 = i * 2 * M_PI / 18, a1 = a0 + M_PI / 18 * 0.8;
            cairo_move_to(cr, 300, 300);
            cairo_line_to(cr, 300 + 300 * std::cos(a0), 300 + 300 * std::sin(a0));
            cairo_line_to(cr, 300 + 300 * std::cos(a1), 300 + 300 * std::sin(a1));
            cairo_close_path(cr);
        }
        radialSource(cr, 300, 300, 20, 300, 300, 300, {{0.0, Rgba{1, 1, 1, 0.8}}, {1.0, Rgba{1, 1, 1, 0}}});
        cairo_fill(cr);
        sink.save(c, "ui/rays", "white light rays fading out, tintable; spin it",
                  "reward popups, menu knife, chooser");
    }
    {
        Canvas c(200, 200);
        cairo_t* cr = c.cr();
        // Both strokes follow the same radius. The 22 px track covers 73 to 95 and the 14 px white
        // ring 77 to 91, so 4 px of dark shows on either side.
        circle(cr, 100, 100, 84);
        setColor(cr, Rgba{0, 0, 0, 0.35});
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
        circle(cr, 100, 100, 84);
        setColor(cr, Rgba{1, 1, 1, 1});
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        sink.save(c, "ui/ring", "white ring on a dark track, tintable, for a radial fill",
                  "GameFailWindow countdown");
    }
    sink.section("Main menu", "");
    {
        Canvas c(400, 230);
        paintStand(c);
        sink.save(c, "ui/menu_stand",
                  "wooden showcase stand; the knife stands with its tip up, its end at (200, 70)",
                  "MainMenuWindow under spKnife");
    }
    {
        Canvas c(640, 260);
        paintLogo(c);
        sink.save(c, "ui/logo", "title \"ZESTWICK\" over two crossed knives",
                  "MainMenuWindow, loading panel");
    }
    {
        Canvas c(720, 1280);
        cairo_t* cr = c.cr();
        // The seed is constant and each glyph takes its numbers in the same order, x, y, then
        // angle. An extra draw from rng would shift the glyphs after it.
        Rng rng(3001);
        cairo_rectangle(cr, 0, 0, 720, 1280);
        linearSource(cr, 0, 0, 0, 1280, {{0.0, hex(0xff9a3a)}, {0.5, hex(0xe0561e)}, {1.0, hex(0x8a2a10)}});
        cairo_fill(cr);
        // Big soft rays from behind the logo.
        for (int i = 0; i < 20; ++i) {
            // The rays start at (360, 430), the middle of the logo placed at (40, 300) below. At
            // 1500 px they end outside the picture, whose farthest corner is about 923 px away.
            double a0 = i * 2 * M_PI / 20, a1 = a0 + M_PI / 20 * 0.9;
            cairo_move_to(cr, 360, 430);
            cairo_line_to(cr, 360 + 1500 * std::cos(a0), 430 + 1500 * std::sin(a0));
            cairo_line_to(cr, 360 + 1500 * std::cos(a1), 430 + 1500 * std::sin(a1));
            cairo_close_path(cr);
        }
        radialSource(cr, 360, 430, 60, 360, 430, 1100,
                     {{0.0, Rgba{1, 0.95, 0.7, 0.22}}, {1.0, Rgba{1, 1, 1, 0}}});
        cairo_fill(cr);
        // Scattered apples and knives as a light pattern.
        for (int i = 0; i < 14; ++i) {
            double x = rng.range(40, 680), y = rng.range(700, 1240);
            // The glyph gets a small canvas of its own so that it can be turned about its middle
            // and faded to 8% as a whole. Even i gives a star and odd i a knife, seven of each.
            Canvas a(64, 64);
            cairo_t* ac = a.cr();
            cairo_set_source_rgba(ac, 1, 1, 1, 1);
            paintGlyph(ac, i % 2 ? "knife" : "star", 32, 32, 48);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rng.range(-1, 1));
            cairo_set_source_surface(cr, a.surface(), -32, -32);
            cairo_paint_with_alpha(cr, 0.08);
            cairo_restore(cr);
        }
        Canvas logo(640, 260);
        paintLogo(logo);
        c.paint(logo, 40, 300);
        // The last layer darkens the picture towards its corners, logo included. It starts from
        // full transparency in the middle, so the centre keeps its colours.
        cairo_rectangle(cr, 0, 0, 720, 1280);
        radialSource(cr, 360, 600, 300, 360, 640, 900, {{0.0, Rgba{0, 0, 0, 0}}, {1.0, Rgba{0, 0, 0, 0.45}}});
        cairo_fill(cr);
        sink.save(c, "ui/loading_bg",
                  "loading panel: orange rays with the logo at (40, 300); leave y 900..1000 for the bar",
                  "MainMenuWindow loadingNode");
    }
}

}  // namespace assetgen
