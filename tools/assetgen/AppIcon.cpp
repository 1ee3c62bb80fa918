// The program's icon: a knife stuck in a round wooden board with an apple on its rim, on a
// rounded blue tile. Drawn as vectors at every size the desktop asks for (never scaled down
// from one picture), so the 48 px icon of a task bar stays as crisp as the 512 px one of a
// software centre. The drawing works in a 512-unit square whatever the pixel size.
#include <cmath>
#include <string>

#include "Art.h"

namespace assetgen {
namespace {

constexpr double kUnits = 512;
constexpr double kPi = 3.14159265358979323846;
// The board and the knife's direction out of it (35 degrees right of straight up).
constexpr double kBoardX = 236, kBoardY = 318, kBoardR = 150;
constexpr double kKnifeAngle = 35 * kPi / 180;
constexpr double kKnifeScale = 1.4;   // knife units (48 x 150) per icon unit
constexpr double kTipDepth = 30;      // how far the tip sits inside the board's edge

void paintTile(cairo_t* cr) {
    roundedRect(cr, 24, 24, 464, 464, 104);
    linearSource(cr, 0, 24, 0, 488, {{0.0, hex(0x8fdcff)}, {0.55, hex(0x3fa0ee)}, {1.0, hex(0x2466c4)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x15407c));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // Soft rays from behind the board, faint enough to stay calm at 48 px.
    cairo_save(cr);
    roundedRect(cr, 29, 29, 454, 454, 99);
    cairo_clip(cr);
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * kPi / 6, a1 = a0 + kPi / 14;
        cairo_move_to(cr, kBoardX, kBoardY);
        cairo_line_to(cr, kBoardX + 600 * std::cos(a0), kBoardY + 600 * std::sin(a0));
        cairo_line_to(cr, kBoardX + 600 * std::cos(a1), kBoardY + 600 * std::sin(a1));
        cairo_close_path(cr);
        setColor(cr, Rgba{1, 1, 1, 0.08});
        cairo_fill(cr);
    }
    // Gloss over the top half.
    ellipse(cr, 256, 110, 230, 110);
    linearSource(cr, 0, 0, 0, 220, {{0.0, Rgba{1, 1, 1, 0.28}}, {1.0, Rgba{1, 1, 1, 0.0}}});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Knife design 1, drawn as vectors at the icon's scale; the board covers the buried tip.
void paintStuckKnife(Canvas& icon, double pixelsPerUnit) {
    const double k = kKnifeScale * pixelsPerUnit;
    Canvas knife(static_cast<int>(std::ceil(48 * k)), static_cast<int>(std::ceil(150 * k)));
    cairo_scale(knife.cr(), k, k);
    paintKnife(knife, 1);
    cairo_t* cr = icon.cr();
    const double ux = std::sin(kKnifeAngle), uy = -std::cos(kKnifeAngle);
    const double tipR = kBoardR - kTipDepth;
    cairo_save(cr);
    cairo_translate(cr, kBoardX + ux * tipR, kBoardY + uy * tipR);
    // Tip down into the board, handle out along (ux, uy).
    cairo_rotate(cr, kPi + kKnifeAngle);
    cairo_scale(cr, kKnifeScale, kKnifeScale);
    cairo_scale(cr, 1 / k, 1 / k);
    cairo_set_source_surface(cr, knife.surface(), -24 * k, -2 * k);
    cairo_paint(cr);
    cairo_restore(cr);
}

void paintBoard(cairo_t* cr) {
    const Rgba light = palette::woodLight, mid = palette::woodMid, dark = palette::woodDark;
    circle(cr, kBoardX + 4, kBoardY + 14, kBoardR);
    setColor(cr, Rgba{0, 0.05, 0.2, 0.35});
    cairo_fill(cr);
    circle(cr, kBoardX, kBoardY, kBoardR);
    radialSource(cr, kBoardX - 10, kBoardY - 14, 6, kBoardX, kBoardY, kBoardR,
                 {{0.0, lighten(light, 0.15)}, {0.6, light}, {1.0, mid}});
    cairo_fill(cr);
    // A few growth rings: enough to read as end grain at any size.
    for (double r : {28.0, 56.0, 82.0, 106.0}) {
        circle(cr, kBoardX - 10 * (1 - r / kBoardR), kBoardY - 14 * (1 - r / kBoardR), r);
        setColor(cr, withAlpha(dark, 0.35));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    circle(cr, kBoardX - 10, kBoardY - 14, 9);
    setColor(cr, withAlpha(dark, 0.6));
    cairo_fill(cr);
    // Bark band and outline.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circle(cr, kBoardX, kBoardY, kBoardR);
    circle(cr, kBoardX, kBoardY, kBoardR - 20);
    linearSource(cr, 0, kBoardY - kBoardR, 0, kBoardY + kBoardR, {{0.0, mid}, {1.0, darken(mid, 0.25)}});
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    circle(cr, kBoardX, kBoardY, kBoardR);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

void paintApple(cairo_t* cr) {
    // On the rim, up and to the left, clear of the knife.
    const double a = -50 * kPi / 180, r = kBoardR + 26;
    const double cx = kBoardX + r * std::sin(a), cy = kBoardY - r * std::cos(a), s = 40;
    cairo_move_to(cr, cx + 2, cy - s * 0.8);
    cairo_curve_to(cr, cx + 6, cy - s * 1.2, cx + 10, cy - s * 1.35, cx + 16, cy - s * 1.45);
    setColor(cr, hex(0x6b3a18));
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    auto body = [&](cairo_t* p) {
        cairo_move_to(p, cx, cy - s * 0.72);
        cairo_curve_to(p, cx + s * 0.6, cy - s * 1.05, cx + s * 1.15, cy - s * 0.55, cx + s * 0.95, cy + s * 0.2);
        cairo_curve_to(p, cx + s * 0.8, cy + s * 0.85, cx + s * 0.3, cy + s * 1.0, cx, cy + s * 0.82);
        cairo_curve_to(p, cx - s * 0.3, cy + s * 1.0, cx - s * 0.8, cy + s * 0.85, cx - s * 0.95, cy + s * 0.2);
        cairo_curve_to(p, cx - s * 1.15, cy - s * 0.55, cx - s * 0.6, cy - s * 1.05, cx, cy - s * 0.72);
        cairo_close_path(p);
    };
    body(cr);
    radialSource(cr, cx - s * 0.35, cy - s * 0.35, 4, cx, cy, s * 1.1,
                 {{0.0, hex(0xff8a74)}, {0.5, palette::appleRed}, {1.0, hex(0xa81e18)}});
    fillOutlined(cr, body, palette::outline, 8);
    cairo_new_path(cr);
    ellipse(cr, cx - s * 0.42, cy - s * 0.3, s * 0.16, s * 0.26);
    setColor(cr, Rgba{1, 1, 1, 0.6});
    cairo_fill(cr);
    // Leaf.
    cairo_save(cr);
    cairo_translate(cr, cx + 22, cy - s * 1.15);
    cairo_rotate(cr, -0.5);
    ellipse(cr, 14, 0, 18, 9);
    setColor(cr, palette::leafGreen);
    cairo_fill_preserve(cr);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The maskable form's background: the tile's colours out to every edge, since a launcher cuts
// the picture to its own shape (a circle, a squircle) anywhere outside the middle 80 %.
void paintFullBleed(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kUnits, kUnits);
    linearSource(cr, 0, 0, 0, kUnits, {{0.0, hex(0x8fdcff)}, {0.55, hex(0x3fa0ee)}, {1.0, hex(0x2466c4)}});
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * kPi / 6, a1 = a0 + kPi / 14;
        cairo_move_to(cr, 256, 256);
        cairo_line_to(cr, 256 + 600 * std::cos(a0), 256 + 600 * std::sin(a0));
        cairo_line_to(cr, 256 + 600 * std::cos(a1), 256 + 600 * std::sin(a1));
        cairo_close_path(cr);
        setColor(cr, Rgba{1, 1, 1, 0.08});
        cairo_fill(cr);
    }
}

// The web page's maskable icon: board, knife and apple shrunk into the safe zone, a circle of
// 0.4 of the size around the centre (the knife's handle, the farthest point, ends at 0.38).
void drawMaskableIcon(Sink& sink) {
    constexpr int kSize = 512;
    constexpr double kShrink = 0.72;
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr();
    const double scale = kSize / kUnits;
    cairo_scale(cr, scale, scale);
    paintFullBleed(cr);
    // The drawing's middle (its board, knife and apple together) to the picture's.
    cairo_translate(cr, 256, 256);
    cairo_scale(cr, kShrink, kShrink);
    cairo_translate(cr, -245, -258);
    paintStuckKnife(c, scale * kShrink);
    paintBoard(cr);
    paintApple(cr);
    sink.save(c, "appicon/maskable-512", "program icon, maskable, 512 x 512",
              "the web page's manifest (a launcher crops it to its own shape)");
}

}  // namespace

void drawAppIcon(Sink& sink) {
    sink.section("Program icon",
                 "The same drawing at each size the desktop uses (installed into the hicolor icon theme as "
                 "zestwick.png); the window shows `appicon/256`.");
    for (int size : {48, 128, 256, 512}) {
        Canvas c(size, size);
        cairo_t* cr = c.cr();
        const double scale = size / kUnits;
        cairo_scale(cr, scale, scale);
        paintTile(cr);
        paintStuckKnife(c, scale);
        paintBoard(cr);
        paintApple(cr);
        const std::string px = std::to_string(size);
        sink.save(c, "appicon/" + px, "program icon, " + px + " x " + px,
                  size == 256 ? "the window's icon; desktop icon theme" : "desktop icon theme");
    }
    drawMaskableIcon(sink);
}

}  // namespace assetgen
