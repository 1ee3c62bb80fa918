// The UI kit: panels, candy buttons, the progress bar, overlay pixels, the loading spinner and
// the money icons. Panels and buttons are drawn so that a 9-slice with the borders written in
// ART.md stretches them without smearing a corner or the gloss.
#include <cmath>
#include <string>

#include "Art.h"

namespace assetgen {

namespace pal = palette;

// Draws a button inside the box x, y, w, h: shadow, side slab, face, rim light, then gloss, each
// partly covering the one before. The face and the slab have the same size and differ only in
// height on screen; the strip of slab left showing below is the button's thickness. radius must be
// larger than 4, since the rim light uses radius - 4.
void paintButton(Canvas& c, double x, double y, double w, double h, double radius,
                 const pal::ButtonColors& col, bool pressed) {
    cairo_t* cr = c.cr();
    const double depth = pressed ? 3 : 9;
    const double top = pressed ? y + 6 : y;  // a pressed face sinks towards its base
    // Face height and base are the same in both states. For y = 2 and h = 111 the face is 102 px
    // high, at 2 to 104 normally and 8 to 110 when pressed, while the slab covers 11 to 113 either
    // way. Only the face appears to move, by 6 px.
    const double faceH = h - depth - (pressed ? 6 : 0);
    softShadow(
        c, [&](cairo_t* p) { roundedRect(p, x + 2, y + 6, w - 4, h - 4, radius); }, 0, 3, 8,
        Rgba{0, 0, 0, pressed ? 0.22 : 0.32});
    // Side: the darker slab that gives the button its thickness.
    roundedRect(cr, x, top + depth, w, faceH, radius);
    setColor(cr, pressed ? darken(col.side, 0.1) : col.side);
    cairo_fill_preserve(cr);
    setColor(cr, col.line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Face.
    roundedRect(cr, x, top, w, faceH, radius);
    Rgba t = pressed ? darken(col.top, 0.08) : col.top;
    Rgba b = pressed ? darken(col.bottom, 0.08) : col.bottom;
    linearSource(cr, 0, top, 0, top + faceH, {{0.0, t}, {0.55, mix(t, b, 0.7)}, {1.0, b}});
    cairo_fill_preserve(cr);
    setColor(cr, col.line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Inner rim light along the top edge.
    roundedRect(cr, x + 4, top + 4, w - 8, faceH - 8, radius - 4);
    // The rim light's rectangle is inset by 4 px and its radius reduced by the same 4, which keeps
    // its corners parallel to the face's.
    setColor(cr, Rgba{1, 1, 1, 0.28});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Gloss over the upper half.
    const double gx = x + radius * 0.55, gw = w - radius * 1.1;
    roundedRect(cr, gx, top + 6, gw, faceH * 0.36, faceH * 0.18);
    linearSource(cr, 0, top + 6, 0, top + 6 + faceH * 0.36,
                 {{0.0, Rgba{1, 1, 1, 0.55}}, {1.0, Rgba{1, 1, 1, 0.08}}});
    cairo_fill(cr);
}

// Round counterpart of paintButton: shadow, side disc, face, rim light and gloss, painted in that
// order. r bounds the whole button, while the face itself is 8 px smaller.
void paintRoundButton(Canvas& c, double cx, double cy, double r, const pal::ButtonColors& col, bool pressed) {
    cairo_t* cr = c.cr();
    const double depth = pressed ? 2 : 6;
    const double fy = pressed ? cy - r + 4 + 4 : cy - r + 4;  // top of the face
    const double fr = r - 8;                                  // leaves room below for the side and the shadow
    // The face centre works out as cy - 4, or cy when pressed. Adding depth puts the side disc at
    // cy + 2 in both states, so the base stays still and the face sinks by 4 px. With cy = 80 the
    // face centre moves from 76 to 80 over a base at 82.
    const double fcy = fy + fr;
    softShadow(
        c, [&](cairo_t* p) { circle(p, cx, fcy + depth + 2, fr); }, 0, 2, 7, Rgba{0, 0, 0, 0.32});
    circle(cr, cx, fcy + depth, fr);
    setColor(cr, col.side);
    cairo_fill_preserve(cr);
    setColor(cr, col.line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circle(cr, cx, fcy, fr);
    Rgba t = pressed ? darken(col.top, 0.08) : col.top;
    Rgba b = pressed ? darken(col.bottom, 0.08) : col.bottom;
    // The inner circle of the gradient is shifted up and to the left, so the face looks lit from
    // there.
    radialSource(cr, cx - fr * 0.3, fcy - fr * 0.45, fr * 0.1, cx, fcy, fr * 1.05,
                 {{0.0, lighten(t, 0.25)}, {0.5, t}, {1.0, b}});
    cairo_fill_preserve(cr);
    setColor(cr, col.line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circle(cr, cx, fcy, fr - 4);
    setColor(cr, Rgba{1, 1, 1, 0.25});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The ellipse reaches from 0.8 to 0.24 of fr above the centre, just the span of the gradient
    // below. For fr = 68 that is about 54 to 16 px.
    ellipse(cr, cx, fcy - fr * 0.52, fr * 0.6, fr * 0.28);
    linearSource(cr, 0, fcy - fr * 0.8, 0, fcy - fr * 0.24,
                 {{0.0, Rgba{1, 1, 1, 0.55}}, {1.0, Rgba{1, 1, 1, 0.05}}});
    cairo_fill(cr);
}

// Sizes are fractions of r, so the same code draws the small coins on the wheel and the large
// popup coin. It casts no shadow; a caller that wants one draws it first.
void paintCoin(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    // The darker disc is shifted down by 0.6 of edge and the face up by 0.4, so edge is the
    // distance between them and the thickness one sees. For r = 56 it is 6.7 px.
    const double edge = r * 0.12;
    // Rim seen from slightly below: a darker disc under the face.
    circle(cr, cx, cy + edge * 0.6, r - 1);
    setColor(cr, pal::goldDark);
    cairo_fill_preserve(cr);
    setColor(cr, darken(pal::goldDark, 0.35));
    // The lower limit keeps the outline visible on small coins: below r = 25 the width stays at
    // 1.5 instead of shrinking with r.
    cairo_set_line_width(cr, std::max(1.5, r * 0.06));
    cairo_stroke(cr);
    circle(cr, cx, cy - edge * 0.4, r - 1);
    radialSource(cr, cx - r * 0.35, cy - r * 0.5, r * 0.05, cx, cy, r,
                 {{0.0, hex(0xfff6b8)}, {0.45, pal::gold}, {1.0, hex(0xf0a418)}});
    cairo_fill_preserve(cr);
    setColor(cr, darken(pal::goldDark, 0.35));
    cairo_set_line_width(cr, std::max(1.5, r * 0.06));
    cairo_stroke(cr);
    // Inner ring and embossed star.
    circle(cr, cx, cy - edge * 0.4, r * 0.72);
    setColor(cr, withAlpha(pal::goldDark, 0.8));
    cairo_set_line_width(cr, std::max(1.0, r * 0.07));
    cairo_stroke(cr);
    // The star is drawn twice: dark and slightly lower, then light and 0.06 r higher. The dark
    // edge left showing underneath, about 3.4 px for r = 56, makes the star look raised.
    star(cr, cx, cy - edge * 0.4 + r * 0.04, r * 0.45, r * 0.2);
    setColor(cr, pal::goldDark);
    cairo_fill(cr);
    star(cr, cx, cy - edge * 0.4 - r * 0.02, r * 0.45, r * 0.2);
    setColor(cr, hex(0xffe889));
    cairo_fill(cr);
    // Shine.
    cairo_save(cr);
    // The slanted band of light is cut with straight lines that pass outside the coin, so it is
    // clipped to a circle 2 px smaller than r. The restore at the end lifts the clip for whatever
    // is drawn next.
    circle(cr, cx, cy - edge * 0.4, r - 2);
    cairo_clip(cr);
    cairo_move_to(cr, cx - r, cy - r * 0.2);
    cairo_line_to(cr, cx - r * 0.2, cy - r);
    cairo_line_to(cr, cx + r * 0.05, cy - r);
    cairo_line_to(cr, cx - r, cy + r * 0.05);
    cairo_close_path(cr);
    setColor(cr, Rgba{1, 1, 1, 0.45});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws the note around (cx, cy), turned clockwise by angle in degrees. The origin is moved to the
// note's centre first, so the shapes inside use coordinates symmetric about 0. Line widths, insets
// and the seal follow h, not w. The final restore gives the caller its transform, font and line
// width back.
void paintCashNote(Canvas& c, double cx, double cy, double w, double h, double angle) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle * M_PI / 180);
    const double r = h * 0.12;
    roundedRect(cr, -w / 2, -h / 2, w, h, r);
    linearSource(cr, 0, -h / 2, 0, h / 2, {{0.0, hex(0x8fe08a)}, {1.0, hex(0x3f9e4f)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x1f5a2a));
    cairo_set_line_width(cr, std::max(1.5, h * 0.06));
    cairo_stroke(cr);
    // Inset by 0.12 h on each side, hence the width less 0.24 h and the height of 0.76 h.
    roundedRect(cr, -w / 2 + h * 0.12, -h / 2 + h * 0.12, w - h * 0.24, h * 0.76, r * 0.6);
    setColor(cr, Rgba{1, 1, 1, 0.35});
    cairo_set_line_width(cr, std::max(1.0, h * 0.04));
    cairo_stroke(cr);
    // Corner dots and the round seal with the dollar sign.
    for (int sx : {-1, 1}) {
        // sx mirrors the dot to the other side of the seal. For a note of 78 x 46 the dots sit 26
        // px from the centre with a radius of about 4, clear of the seal's radius of 15.
        circle(cr, sx * (w / 2 - h * 0.28), 0, h * 0.09);
        setColor(cr, withAlpha(hex(0x1f5a2a), 0.6));
        cairo_fill(cr);
    }
    circle(cr, 0, 0, h * 0.32);
    setColor(cr, hex(0xd8f5c8));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x2f7a3a));
    cairo_set_line_width(cr, std::max(1.0, h * 0.04));
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, h * 0.46);
    cairo_text_extents_t e;
    // The extents depend on the font face and size, so both must be set before measuring.
    cairo_text_extents(cr, "$", &e);
    // Centres the visible ink instead of the text origin. The bearings run from the origin to the
    // ink's top left corner, and y_bearing is negative for ink above the baseline: with height 10
    // and y_bearing -8 the baseline goes to y = 3 and the ink covers -5 to 5.
    cairo_move_to(cr, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
    setColor(cr, hex(0x1f6a2a));
    cairo_show_text(cr, "$");
    cairo_restore(cr);
}

// A panel with a soft shadow, a rim of `edge` colour and a gradient body, filling the canvas
// minus the shadow margin (m at the sides and top, m + drop at the bottom).
static void paintPanel(Canvas& c, double m, double drop, double radius, Rgba bodyTop, Rgba bodyBottom,
                       Rgba edge, Rgba line, double rim) {
    cairo_t* cr = c.cr();
    // For the 160 x 168 canvas with m = 16 and drop = 8, the panel is 128 x 128 and sits at (16,
    // 16), leaving 24 px below. Its corners end at 16 + 28 = 44 px, within the 48 px slice border.
    const double x = m, y = m, w = c.width() - 2 * m, h = c.height() - 2 * m - drop;
    softShadow(
        c, [&](cairo_t* p) { roundedRect(p, x, y, w, h, radius); }, 0, drop, static_cast<int>(m),
        Rgba{0, 0, 0, 0.35});
    roundedRect(cr, x, y, w, h, radius);
    // The whole rectangle is painted in the edge colour and the body is laid on top, inset by rim.
    // What stays uncovered is the frame.
    linearSource(cr, 0, y, 0, y + h, {{0.0, lighten(edge, 0.2)}, {1.0, darken(edge, 0.12)}});
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Reducing the radius by rim keeps the inner corner parallel to the outer one, 28 - 8 = 20 for
    // the cream panel. rim therefore has to stay below radius.
    roundedRect(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, radius - rim);
    linearSource(cr, 0, y + rim, 0, y + h - rim, {{0.0, bodyTop}, {1.0, bodyBottom}});
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(darken(edge, 0.35), 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A thin light line just inside the rim's top, the panel's highlight.
    roundedRect(cr, x + 3, y + 3, w - 6, h - 6, radius - 3);
    setColor(cr, Rgba{1, 1, 1, 0.35});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Paints each panel on its own canvas and saves it at once. The slice borders in the description
// strings are plain text and are not computed from the drawing, so a new radius, margin or canvas
// size means working them out again.
static void drawPanels(Sink& sink) {
    sink.section("UI kit: panels",
                 "Panels carry their soft shadow inside the picture: a margin of 16 px at the sides "
                 "and top and 24 px at the bottom (dialog: 24 and 36). 9-slice borders are given as "
                 "left, top, right, bottom in pixels of the picture.");
    {
        Canvas c(160, 168);
        paintPanel(c, 16, 8, 28, pal::cream, pal::creamShade, pal::panelEdge, pal::outline, 8);
        sink.save(c, "ui/panel", "cream panel, 9-slice 48,48,48,56", "dialogs, list frames, any light box");
    }
    {
        // Same canvas, margins and radius as the cream panel, so the two share their slice
        // borders; only the colours and a rim of 6 instead of 8 differ.
        Canvas c(160, 168);
        paintPanel(c, 16, 8, 28, hex(0x3a3f5c), hex(0x262a40), hex(0x555b82), hex(0x14162a), 6);
        sink.save(c, "ui/panel_dark", "dark blue panel, 9-slice 48,48,48,56",
                  "HUD boxes, chooser, fail panel");
    }
    {
        // An inset well: no shadow margin, drawn as a sunken area to lay on a panel.
        Canvas c(96, 96);
        cairo_t* cr = c.cr();
        roundedRect(cr, 2, 2, 92, 92, 20);
        // Darker at the top and lighter below, the reverse of the raised panels, which makes the
        // area look sunken.
        linearSource(cr, 0, 2, 0, 94, {{0.0, hex(0xe6cda4)}, {1.0, hex(0xf6e7cc)}});
        cairo_fill_preserve(cr);
        setColor(cr, withAlpha(pal::woodDark, 0.6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_save(cr);
        roundedRect(cr, 2, 2, 92, 92, 20);
        cairo_clip(cr);
        // An inner shadow drawn with an oversized frame: its sides lie at x = -2 and 98 and its
        // bottom at 106, so those strokes fall outside the clip. Only the top stroke, y 2 to 10,
        // and the bends at its ends remain visible.
        roundedRect(cr, -2, 6, 100, 100, 22);
        setColor(cr, Rgba{0.35, 0.2, 0.05, 0.22});
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        cairo_restore(cr);
        sink.save(c, "ui/panel_inset", "sunken cream well, 9-slice 28,28,28,28, no shadow margin",
                  "label backgrounds inside panels, the invite code box");
    }
    {
        Canvas c(96, 64);
        cairo_t* cr = c.cr();
        // The radius is half of the 60 px height, so the ends are half circles. They finish at x =
        // 2 + 30 = 32, exactly the left slice border; a larger radius or inset would be smeared
        // when stretched.
        roundedRect(cr, 2, 2, 92, 60, 30);
        setColor(cr, Rgba{0, 0, 0, 0.45});
        cairo_fill_preserve(cr);
        setColor(cr, Rgba{1, 1, 1, 0.18});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        sink.save(c, "ui/pill", "translucent dark pill, 9-slice 32,30,32,30",
                  "coin and cash balance boxes on the HUD and menus");
    }
    {
        // The same pill on a backing of its own, for a window that opens over another screen's
        // counters: the score under it does not show through.
        Canvas c(96, 64);
        cairo_t* cr = c.cr();
        roundedRect(cr, 2, 2, 92, 60, 30);
        setColor(cr, hex(0x101218));
        cairo_fill_preserve(cr);
        setColor(cr, Rgba{1, 1, 1, 0.18});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        sink.save(c, "ui/pill_solid", "opaque dark pill, 9-slice 32,30,32,30",
                  "balance boxes of windows that open over the playing screen (the knife collection)");
    }
    {
        // The large dialog: orange frame, cream body, a title band.
        Canvas c(640, 900);
        cairo_t* cr = c.cr();
        // The frame covers x 24 to 616 and y 24 to 864. Below it the extra 12 px join the 24 px
        // margin to give the 36 px stated in the section notes.
        const double m = 24, x = m, y = m, w = 640 - 2 * m, h = 900 - 2 * m - 12, rad = 48;
        softShadow(
            c, [&](cairo_t* p) { roundedRect(p, x, y, w, h, rad); }, 0, 12, 24, Rgba{0, 0, 0, 0.4});
        // The same shape 8 px lower in a darker orange; the strip that shows below the frame gives
        // the dialog its thickness.
        roundedRect(cr, x, y + 8, w, h, rad);
        setColor(cr, hex(0xb5561a));
        cairo_fill_preserve(cr);
        setColor(cr, pal::outline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        roundedRect(cr, x, y, w, h, rad);
        linearSource(cr, 0, y, 0, y + h, {{0.0, hex(0xffb456)}, {0.12, hex(0xff922e)}, {1.0, hex(0xf07a1e)}});
        cairo_fill_preserve(cr);
        setColor(cr, pal::outline);
        cairo_stroke(cr);
        // The cream body starts 104 px below the frame's top, at y = 128, which is where the index
        // entry says the title band ends. At the sides and bottom the frame stays 18 px wide, and
        // the corner radius is reduced by the same 18.
        const double bx = x + 18, by = y + 104, bw = w - 36, bh = h - 104 - 18;
        roundedRect(cr, bx, by, bw, bh, rad - 18);
        linearSource(cr, 0, by, 0, by + bh, {{0.0, pal::cream}, {1.0, pal::creamShade}});
        cairo_fill_preserve(cr);
        setColor(cr, withAlpha(darken(hex(0xf07a1e), 0.35), 0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Soft inner shadow under the title band.
        cairo_save(cr);
        roundedRect(cr, bx, by, bw, bh, rad - 18);
        cairo_clip(cr);
        // Above its start the gradient continues with its first, darkest colour, so without the
        // clip the paint would tint the title band and everything above it. Below by + 22 it is
        // transparent and changes nothing.
        linearSource(cr, 0, by, 0, by + 22,
                     {{0.0, Rgba{0.4, 0.2, 0.05, 0.25}}, {1.0, Rgba{0.4, 0.2, 0.05, 0}}});
        cairo_paint(cr);
        cairo_restore(cr);
        // Gloss along the title band and its rivets.
        roundedRect(cr, x + 24, y + 10, w - 48, 34, 17);
        linearSource(cr, 0, y + 10, 0, y + 44, {{0.0, Rgba{1, 1, 1, 0.5}}, {1.0, Rgba{1, 1, 1, 0.05}}});
        cairo_fill(cr);
        // The rivets are mirrored about the middle of the 640 px canvas, at x = 54 and 586, and
        // sit below the gloss strip.
        for (double rx : {x + 30.0, x + w - 30.0}) {
            circle(cr, rx, y + 62, 7);
            setColor(cr, hex(0xffe0a8));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0xa1480f));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        sink.save(c, "ui/dialog", "large dialog panel with a title band (y 24..128), 9-slice 80,160,80,88",
                  "every window's main panel (DialogWindow, settings, wheel, wallet, invite, collection)");
    }
    {
        // A ribbon for window titles: red band with folded tails.
        Canvas c(520, 120);
        cairo_t* cr = c.cr();
        // Both outlines are functions because each is needed twice, for the shadow and for the
        // fill. The tails mirror each other about x = 260: 14 pairs with 506, 90 with 430 and 40
        // with 480.
        auto tails = [](cairo_t* p) {
            polygon(p, {{14, 40}, {90, 40}, {90, 98}, {14, 98}, {40, 69}});
            polygon(p, {{506, 40}, {430, 40}, {430, 98}, {506, 98}, {480, 69}});
        };
        auto band = [](cairo_t* p) { roundedRect(p, 60, 14, 400, 74, 14); };
        softShadow(
            c,
            [&](cairo_t* p) {
                tails(p);
                band(p);
            },
            0, 6, 8, Rgba{0, 0, 0, 0.3});
        // The tails go first and reach to x = 90 and 430, well under the band that begins at 60
        // and ends at 460. The band is painted last and hides their inner ends.
        tails(cr);
        setColor(cr, hex(0xa8261c));
        cairo_fill_preserve(cr);
        setColor(cr, pal::outline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The folds start above the band's lower edge at y = 88 so that the band overlaps them.
        // Only the dark triangles between 88 and 98 stay visible, joining the band to the tails
        // behind it.
        polygon(cr, {{60, 88}, {90, 98}, {90, 80}});
        polygon(cr, {{460, 88}, {430, 98}, {430, 80}});
        setColor(cr, hex(0x6e140e));
        cairo_fill(cr);
        band(cr);
        linearSource(cr, 0, 14, 0, 88, {{0.0, hex(0xff7a5a)}, {0.5, hex(0xe8392b)}, {1.0, hex(0xc42a20)}});
        cairo_fill_preserve(cr);
        setColor(cr, pal::outline);
        cairo_stroke(cr);
        roundedRect(cr, 70, 20, 380, 24, 12);
        setColor(cr, Rgba{1, 1, 1, 0.3});
        cairo_fill(cr);
        sink.save(c, "ui/ribbon", "red title ribbon, text area x 70..450, y 14..88", "window titles");
    }
}

// Saves each colour in two states, 14 pictures in all. Both states use the same canvas and the
// same box, so a button can swap its picture without moving or changing size.
static void drawButtons(Sink& sink) {
    sink.section("UI kit: buttons",
                 "Rounded candy buttons, 300 x 120 with a 9-slice of 56,0,56,0 (stretch them "
                 "sideways; the height is fixed). The face sits in the top 111 px; the pressed "
                 "state has the same canvas with the face 6 px lower, so the label moves down by 6 "
                 "when pressed.");
    // One row per colour: name becomes part of the file name and the description, and use goes
    // into the index. col points at the palette's own entry, so a changed palette colour reaches
    // the buttons without touching the table.
    struct Named {
        const char* name;
        const pal::ButtonColors* col;
        const char* use;
    };
    const Named list[] = {
        {"green", &pal::green, "play, continue, get, OK"},
        {"yellow", &pal::yellow, "video rewards, double it, unlock"},
        {"orange", &pal::orange, "spin, secondary calls to action"},
        {"blue", &pal::blue, "copy, invite, neutral actions"},
        {"red", &pal::red, "no thanks, cancel"},
        {"grey", &pal::grey, "disabled or not affordable"},
        {"purple", &pal::purple, "ranking, special offers"},
    };
    for (const auto& n : list) {
        for (bool pressed : {false, true}) {
            Canvas c(300, 120);
            // The box leaves 6 px on either side and 7 px below for the shadow. The corners end at
            // 6 + 40 = 46 px, inside the 56 px slice border.
            paintButton(c, 6, 2, 288, 111, 40, *n.col, pressed);
            // Gives ui/btn_green and ui/btn_green_pressed for the first row.
            std::string path = std::string("ui/btn_") + n.name + (pressed ? "_pressed" : "");
            sink.save(c, path, std::string(n.name) + (pressed ? " button, pressed" : " button"), n.use);
        }
    }
}

// The frame and the fill are separate pictures that must match: the fill is 468 x 36, the size of
// the dark trough drawn at (6, 6) in the 480 x 48 frame. Change one and the other has to follow,
// together with the position in the section notes.
static void drawBars(Sink& sink) {
    sink.section("UI kit: bars, pixels, spinner",
                 "The bar fill is drawn to sit inside the frame at (6, 6) and is meant for a "
                 "horizontal fill amount. The pixels are plain 4 x 4 squares to stretch over the "
                 "screen and tint.");
    {
        Canvas c(480, 48);
        cairo_t* cr = c.cr();
        roundedRect(cr, 2, 2, 476, 44, 22);
        setColor(cr, hex(0x2a1a10, 0.85));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xffffff, 0.85));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The radius of 18 is half the trough's height and equals the fill's radius, so a full bar
        // covers the trough up to its round ends.
        roundedRect(cr, 6, 6, 468, 36, 18);
        linearSource(cr, 0, 6, 0, 42, {{0.0, hex(0x120a06, 0.9)}, {1.0, hex(0x3a2818, 0.9)}});
        cairo_fill(cr);
        sink.save(c, "ui/bar_frame", "progress bar frame, 9-slice 24,0,24,0",
                  "loading bar, wheel chest progress");
    }
    {
        Canvas c(468, 36);
        cairo_t* cr = c.cr();
        roundedRect(cr, 0, 0, 468, 36, 18);
        linearSource(cr, 0, 0, 0, 36, {{0.0, hex(0xb8f56a)}, {0.5, hex(0x5cd43a)}, {1.0, hex(0x2f9a22)}});
        cairo_fill(cr);
        // Diagonal candy stripes.
        cairo_save(cr);
        // The stripes and the gloss are clipped to the bar's outline; otherwise stripes would
        // stick out of its rounded ends.
        roundedRect(cr, 0, 0, 468, 36, 18);
        cairo_clip(cr);
        // Each stripe is 16 px wide, leans 20 px to the right over the bar's height and repeats
        // every 36 px. sx ends at 432, so the last stripe's upper corner lands on the right edge
        // at 468. All are gathered in one path and filled once.
        for (double sx = -36; sx < 468; sx += 36) {
            polygon(cr, {{sx, 36}, {sx + 16, 36}, {sx + 36, 0}, {sx + 20, 0}});
        }
        setColor(cr, Rgba{1, 1, 1, 0.16});
        cairo_fill(cr);
        roundedRect(cr, 8, 4, 452, 10, 5);
        setColor(cr, Rgba{1, 1, 1, 0.45});
        cairo_fill(cr);
        cairo_restore(cr);
        sink.save(c, "ui/bar_fill", "progress bar fill (green, striped), horizontal fill", "`bar` images");
    }
    {
        Canvas c(4, 4);
        // White takes on a tint unchanged, and a uniform colour can be stretched to any size
        // without showing it.
        cairo_set_source_rgba(c.cr(), 1, 1, 1, 1);
        cairo_paint(c.cr());
        sink.save(c, "ui/white", "opaque white 4 x 4, tint freely",
                  "flashes, fade-out window, plain tinted boxes");
    }
    {
        Canvas c(4, 4);
        cairo_set_source_rgba(c.cr(), 0, 0, 0, 0.65);
        cairo_paint(c.cr());
        sink.save(c, "ui/dim", "black at 65% alpha, 4 x 4", "the dim layer behind child windows");
    }
    {
        // Twelve rounded dashes whose opacity falls off around the circle; spun in steps.
        Canvas c(128, 128);
        cairo_t* cr = c.cr();
        for (int i = 0; i < 12; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 64, 64);
            cairo_rotate(cr, i * M_PI / 6);
            // The opacity climbs from 0.18 for the dash at the top to 1.0 for i = 11, which stands
            // at 330 degrees, the 11 o'clock position. The divisor is written as 11.0 because an
            // integer division would give 0 for each dash before the last.
            double a = 0.18 + 0.82 * (i / 11.0);
            // The dash lies 28 to 58 px above the centre and the rotation carries it to its place.
            // With half of the 4 px edge it reaches 60 px, inside the 64 px from centre to border.
            roundedRect(cr, -7, -58, 14, 30, 7);
            setColor(cr, Rgba{0, 0, 0, 0.25 * a});
            cairo_set_line_width(cr, 4);
            // The dark edge is stroked first and the path kept, so the white fill lies over the
            // inner half of the stroke. Its alpha follows a, and faint dashes do not keep a strong
            // outline.
            cairo_stroke_preserve(cr);
            setColor(cr, Rgba{1, 1, 1, a});
            cairo_fill(cr);
            cairo_restore(cr);
        }
        sink.save(c, "ui/spinner",
                  "loading spinner, 12 dashes, brightest at 11 o'clock; turn in 30-degree steps",
                  "LoadingWindow");
    }
}

// paintCoin and paintCashNote cast no shadow themselves, so each block draws one shadow first and
// then the money over it.
static void drawMoney(Sink& sink) {
    sink.section("UI kit: money", "");
    {
        Canvas c(64, 64);
        softShadow(
            c, [](cairo_t* p) { circle(p, 32, 34, 27); }, 0, 2, 4, Rgba{0, 0, 0, 0.3});
        paintCoin(c, 32, 31, 28);
        sink.save(c, "ui/coin", "gold coin", "coin balances, prices, wheel coin prizes");
    }
    {
        Canvas c(128, 128);
        softShadow(
            c, [](cairo_t* p) { circle(p, 64, 68, 54); }, 0, 3, 8, Rgba{0, 0, 0, 0.3});
        paintCoin(c, 64, 62, 56);
        sink.save(c, "ui/coin_big", "gold coin, large", "coin-gain popup of the wheel, reward dialogs");
    }
    {
        Canvas c(72, 64);
        // One upright rectangle serves as the shadow of both notes. Painted later, the second note
        // lies on top, tilted the other way so that the first shows behind it.
        softShadow(
            c, [](cairo_t* p) { roundedRect(p, 6, 14, 60, 40, 6); }, 0, 3, 5, Rgba{0, 0, 0, 0.3});
        paintCashNote(c, 40, 36, 52, 30, -12);
        paintCashNote(c, 34, 30, 56, 32, 8);
        sink.save(c, "ui/cash", "cash badge: two dollar notes", "cash balances, wallet, wheel cash prizes");
    }
    {
        Canvas c(160, 128);
        softShadow(
            c, [](cairo_t* p) { roundedRect(p, 16, 28, 128, 80, 10); }, 0, 5, 8, Rgba{0, 0, 0, 0.3});
        // Painted from back to front. The angle grows by 12 degrees from note to note while the
        // centre moves up and to the left, which fans the stack out.
        paintCashNote(c, 86, 70, 112, 64, -14);
        paintCashNote(c, 78, 62, 116, 66, -2);
        paintCashNote(c, 72, 56, 118, 68, 10);
        sink.save(c, "ui/cash_big", "stack of dollar notes, large", "wallet, cash tip and payment notices");
    }
}

// The order of these calls is the order in which the sections are opened in the sink. Each helper
// opens its own section before saving, so they can be moved around as whole calls.
void drawUiKit(Sink& sink) {
    drawPanels(sink);
    drawButtons(sink);
    drawBars(sink);
    drawMoney(sink);
}

}  // namespace assetgen
