// The pictures of the collection, wheel and settings windows that the shared kit lacks: the
// collection's preview stage, the lock badge of a locked design, the opened chest and tick of a
// collected wheel chest, the bubble behind the wheel's coin popup and the on/off switches.
#include <cmath>
#include <string>

#include "Art.h"

namespace assetgen {

namespace pal = palette;

namespace {

// A dark velvet stage with a spot of light in its middle, for the large knife preview.
void paintShowcase(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    auto shape = [&](cairo_t* p) { roundedRect(p, 8, 6, w - 16, h - 16, 30); };
    softShadow(c, shape, 0, 4, 6, Rgba{0, 0, 0, 0.35});
    shape(cr);
    linearSource(cr, 0, 6, 0, h - 10, {{0.0, hex(0x3a3f7a)}, {1.0, hex(0x1f2250)}});
    fillOutlined(cr, shape, pal::woodDark, 4);
    cairo_new_path(cr);
    ellipse(cr, w / 2, h / 2, w * 0.34, h * 0.42);
    radialSource(cr, w / 2, h / 2, 0, w / 2, h / 2, h * 0.46,
                 {{0.0, Rgba{1, 0.95, 0.75, 0.55}}, {1.0, Rgba{1, 0.9, 0.6, 0}}});
    cairo_fill(cr);
    // A floor line for the knife to stand over.
    ellipse(cr, w / 2, h - 38, w * 0.22, 10);
    setColor(cr, Rgba{0, 0, 0, 0.28});
    cairo_fill(cr);
    // Inner rim light along the top edge.
    roundedRect(cr, 16, 12, w - 32, h - 28, 24);
    setColor(cr, Rgba{1, 1, 1, 0.12});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A small padlock on a dark round badge, laid on the corner of a locked design's slot.
void paintLockBadge(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width(), m = s / 2;
    circle(cr, m, m, m - 2);
    linearSource(cr, 0, 0, 0, s, {{0.0, hex(0x5a6270)}, {1.0, hex(0x2a3038)}});
    fillOutlined(cr, [&](cairo_t* p) { circle(p, m, m, m - 2); }, hex(0x1a1e24), 2);
    cairo_new_path(cr);
    // Shackle.
    cairo_arc(cr, m, m - 2, s * 0.17, M_PI, 2 * M_PI);
    setColor(cr, hex(0xe8ecf0));
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    // Body with its keyhole.
    roundedRect(cr, m - s * 0.24, m - 2, s * 0.48, s * 0.34, 3);
    linearSource(cr, 0, m - 2, 0, m + s * 0.32, {{0.0, pal::gold}, {1.0, pal::goldDark}});
    cairo_fill(cr);
    circle(cr, m, m + s * 0.12, s * 0.05);
    setColor(cr, pal::outline);
    cairo_fill(cr);
}

// An opened, emptied chest: the lid thrown back and a faint glow left inside.
void paintOpenChest(Canvas& c) {
    cairo_t* cr = c.cr();
    const double x = 12, w = 116;
    const Rgba wood = hex(0x9a8a78);
    softShadow(
        c, [&](cairo_t* p) { roundedRect(p, x, 56, w, 60, 8); }, 0, 4, 6, Rgba{0, 0, 0, 0.35});
    // Lid standing open behind the body.
    cairo_move_to(cr, x + 4, 58);
    cairo_line_to(cr, x + 10, 18);
    cairo_curve_to(cr, x + 30, 6, x + w - 30, 6, x + w - 10, 18);
    cairo_line_to(cr, x + w - 4, 58);
    cairo_close_path(cr);
    linearSource(cr, 0, 10, 0, 58, {{0.0, darken(wood, 0.35)}, {1.0, darken(wood, 0.55)}});
    cairo_fill_preserve(cr);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The empty inside.
    ellipse(cr, x + w / 2, 60, w / 2 - 4, 10);
    radialSource(cr, x + w / 2, 60, 0, x + w / 2, 60, w / 2,
                 {{0.0, Rgba{1, 0.9, 0.55, 0.8}}, {1.0, darken(wood, 0.6)}});
    cairo_fill(cr);
    // Body.
    roundedRect(cr, x, 62, w, 54, 8);
    linearSource(cr, 0, 62, 0, 116, {{0.0, wood}, {1.0, darken(wood, 0.35)}});
    cairo_fill_preserve(cr);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double bx : {x + 18, x + w - 30}) cairo_rectangle(cr, bx, 62, 12, 54);
    setColor(cr, hex(0xc8ccd2));
    cairo_fill(cr);
}

// A green round badge with a white tick: collected.
void paintTick(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width(), m = s / 2;
    softShadow(c, [&](cairo_t* p) { circle(p, m, m, m - 4); }, 0, 2, 3, Rgba{0, 0, 0, 0.35});
    circle(cr, m, m, m - 4);
    linearSource(cr, 0, 0, 0, s, {{0.0, hex(0x8ee85a)}, {1.0, hex(0x2c9a1e)}});
    fillOutlined(cr, [&](cairo_t* p) { circle(p, m, m, m - 4); }, hex(0x1f5e16), 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.28, s * 0.52);
    cairo_line_to(cr, s * 0.44, s * 0.68);
    cairo_line_to(cr, s * 0.74, s * 0.34);
    setColor(cr, Rgba{1, 1, 1, 1});
    cairo_set_line_width(cr, s * 0.11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The round bubble behind the wheel's coin popup: deep blue with a gold ring.
void paintPopupBubble(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width(), m = s / 2, r = m - 12;
    softShadow(c, [&](cairo_t* p) { circle(p, m, m, r); }, 0, 5, 8, Rgba{0, 0, 0, 0.45});
    circle(cr, m, m, r);
    radialSource(cr, m, m - r * 0.3, 0, m, m, r, {{0.0, hex(0x4a5ab8)}, {1.0, hex(0x1c2260)}});
    fillOutlined(cr, [&](cairo_t* p) { circle(p, m, m, r); }, pal::goldDark, 6);
    cairo_new_path(cr);
    circle(cr, m, m, r - 7);
    setColor(cr, withAlpha(pal::gold, 0.9));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// An on/off switch: a pill track with a round knob, the word on the free side.
void paintSwitch(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double tx = 6, ty = 6, tw = w - 12, th = h - 14, r = th / 2;
    auto track = [&](cairo_t* p) { roundedRect(p, tx, ty, tw, th, r); };
    softShadow(c, track, 0, 3, 4, Rgba{0, 0, 0, 0.35});
    track(cr);
    if (on)
        linearSource(cr, 0, ty, 0, ty + th, {{0.0, hex(0x5ac83a)}, {1.0, hex(0x2c8a1e)}});
    else
        linearSource(cr, 0, ty, 0, ty + th, {{0.0, hex(0x9aa2ad)}, {1.0, hex(0x6d7580)}});
    fillOutlined(cr, track, on ? hex(0x1f5e16) : hex(0x50575f), 3);
    cairo_new_path(cr);
    // Inner shade at the top of the track: it reads as a groove.
    roundedRect(cr, tx + 6, ty + 4, tw - 12, th * 0.35, th * 0.17);
    setColor(cr, Rgba{0, 0, 0, 0.12});
    cairo_fill(cr);
    const double kr = r - 5, kx = on ? tx + tw - r : tx + r, ky = ty + r;
    softShadow(c, [&](cairo_t* p) { circle(p, kx, ky, kr); }, 0, 2, 3, Rgba{0, 0, 0, 0.4});
    circle(cr, kx, ky, kr);
    linearSource(cr, 0, ky - kr, 0, ky + kr, {{0.0, hex(0xffffff)}, {1.0, hex(0xdfe3e8)}});
    fillOutlined(cr, [&](cairo_t* p) { circle(p, kx, ky, kr); }, hex(0x50575f), 2);
    cairo_new_path(cr);
    // "ON" and "OFF" are labels of the settings window, in the player's language.
}

}  // namespace

void drawScreenArt(Sink& sink) {
    sink.section("Collection, wheel and settings extras",
                 "The knife collection's preview stage and lock badge, the collected chest of the wheel "
                 "with its tick, the bubble behind the wheel's coin popup, and the settings switches "
                 "(150 x 76: the track inside a 6 px margin, the knob at the right when on; the window writes "
                 "ON or OFF beside the knob).");
    {
        Canvas c(600, 250);
        paintShowcase(c);
        sink.save(c, "ui/showcase", "dark stage with a spot of light for the large knife preview",
                  "ChooseSetsWindow knifeShow backdrop");
    }
    {
        Canvas c(44, 44);
        paintLockBadge(c);
        sink.save(c, "ui/lock_badge", "small padlock badge", "ChooseSetsWindow item part lock");
    }
    {
        Canvas c(140, 124);
        paintOpenChest(c);
        sink.save(c, "ui/chest_open", "opened, emptied chest (collected)", "LuckyWheelWindow spGot");
    }
    {
        Canvas c(52, 52);
        paintTick(c);
        sink.save(c, "ui/tick_badge", "green tick badge", "LuckyWheelWindow collected chests");
    }
    {
        Canvas c(230, 230);
        paintPopupBubble(c);
        sink.save(c, "ui/popup_bubble", "round blue bubble with a gold ring", "LuckyWheelWindow coin popup");
    }
    for (bool on : {true, false}) {
        Canvas c(150, 76);
        paintSwitch(c, on);
        sink.save(c, on ? "ui/switch_on" : "ui/switch_off", on ? "green switch, on" : "grey switch, off",
                  "SettingsWindow soundOn/soundOff, vibrationOn/vibrationOff");
    }
}

}  // namespace assetgen
