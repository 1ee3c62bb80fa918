// Round icon buttons and the white glyphs on them. Glyphs are drawn in a unit square so the
// same drawing serves a 112 px button and a 40 px badge.
#include <cmath>
#include <map>
#include <string>

#include "Art.h"

namespace assetgen {

namespace pal = palette;

namespace {

// Fills the current path and strokes it with the same source: round joins soften the corners.
void solid(cairo_t* cr, double round = 0.1) {
    // The stroke straddles the path, so a width of 0.1 grows the shape by 0.05 on every side.
    // Corner points passed in by the glyphs therefore lie inside the visible edge. The fill has to
    // preserve the path because the stroke still needs it.
    cairo_set_line_width(cr, round);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// The round cap adds half of w beyond both end points: the close cross, with r 0.52 and w 0.34,
// reaches about 0.74 + 0.17 = 0.91 from the centre. The cap style stays set for later strokes in
// the same glyph, until paintGlyph restores the state.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double w) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void cross(cairo_t* cr, double cx, double cy, double r, double w) {
    line(cr, cx - r, cy - r, cx + r, cy + r, w);
    line(cr, cx - r, cy + r, cx + r, cy - r, w);
}

void speaker(cairo_t* cr) {
    polygon(cr, {{-0.78, -0.26}, {-0.4, -0.26}, {0.0, -0.62}, {0.0, 0.62}, {-0.4, 0.26}, {-0.78, 0.26}});
    solid(cr, 0.12);
}

void phone(cairo_t* cr) {
    // Under the even-odd rule the inner rectangle, nested in the outer one, becomes a see-through
    // screen. Both must be in the same fill for that. The winding rule is put back so that later
    // fills in the glyph don't cut holes where shapes overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, -0.34, -0.7, 0.68, 1.4, 0.14);
    roundedRect(cr, -0.22, -0.52, 0.44, 0.92, 0.04);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    circle(cr, 0, 0.55, 0.07);
    cairo_fill(cr);
}

// A vertical zigzag whose points lie between x - 0.04 and x + 0.12. It isn't mirrored for the
// other side, so callers choose x to balance the extents instead.
void wiggle(cairo_t* cr, double x) {
    cairo_move_to(cr, x, -0.45);
    cairo_line_to(cr, x + 0.12, -0.22);
    cairo_line_to(cr, x - 0.04, 0.0);
    cairo_line_to(cr, x + 0.12, 0.22);
    cairo_line_to(cr, x, 0.45);
    cairo_set_line_width(cr, 0.12);
    cairo_stroke(cr);
}

// Four outline points make one tooth, 11.25 degrees apart. Points 1 and 2 of the four lie on the
// outer radius 0.82 and points 0 and 3 on the inner 0.6, which gives sloping flanks. The first
// tooth top runs from 5.625 to 16.875 degrees.
void gear(cairo_t* cr) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * M_PI / (teeth * 4) - M_PI / (teeth * 4);
        double r = (i % 4 == 1 || i % 4 == 2) ? 0.82 : 0.6;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    // The axle hole: nested inside the outline, this circle is cut out by the even-odd rule.
    circle(cr, 0, 0, 0.26);
    cairo_set_line_width(cr, 0.08);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void person(cairo_t* cr, double cx, double cy, double s) {
    circle(cr, cx, cy - 0.36 * s, 0.27 * s);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 0.55 * s, cy + 0.6 * s);
    cairo_curve_to(cr, cx - 0.55 * s, cy - 0.05 * s, cx + 0.55 * s, cy - 0.05 * s, cx + 0.55 * s,
                   cy + 0.6 * s);
    cairo_close_path(cr);
    solid(cr, 0.08);
}

void knifeShape(cairo_t* cr) {
    // A knife lying diagonally, tip at the upper right.
    cairo_save(cr);
    // With y pointing down, a positive angle turns clockwise, so the upright tip at (0, -0.95)
    // lands near (0.67, -0.67).
    cairo_rotate(cr, M_PI / 4);
    cairo_move_to(cr, 0, -0.95);
    cairo_curve_to(cr, 0.2, -0.6, 0.2, -0.2, 0.18, 0.05);
    cairo_line_to(cr, -0.14, 0.05);
    cairo_line_to(cr, -0.14, -0.7);
    cairo_close_path(cr);
    solid(cr, 0.06);
    // Guard, then handle. The blade ends at 0.05 and its stroke adds 0.03, so it just meets the
    // guard at 0.08. The handle starts at 0.22, leaving a thin slit below the guard's end at 0.20.
    roundedRect(cr, -0.3, 0.08, 0.6, 0.12, 0.06);
    cairo_fill(cr);
    roundedRect(cr, -0.1, 0.22, 0.2, 0.7, 0.08);
    cairo_fill(cr);
    cairo_restore(cr);
}

using Glyph = void (*)(cairo_t*);

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The lambdas capture nothing, which lets them convert to plain function pointers.
// They draw in coordinates of about -1 to 1 with y down, in whatever source colour the caller has
// set.
const std::map<std::string, Glyph>& glyphs() {
    static const std::map<std::string, Glyph> table = {
        {"close", [](cairo_t* cr) { cross(cr, 0, 0, 0.52, 0.34); }},
        {"back",
         [](cairo_t* cr) {
             polygon(cr, {{-0.78, 0},
                          {-0.08, -0.62},
                          {-0.08, -0.24},
                          {0.72, -0.24},
                          {0.72, 0.24},
                          {-0.08, 0.24},
                          {-0.08, 0.62}});
             solid(cr, 0.14);
         }},
        {"settings", [](cairo_t* cr) { gear(cr); }},
        {"sound_on",
         [](cairo_t* cr) {
             speaker(cr);
             cairo_set_line_width(cr, 0.12);
             // The waves are two arcs of about 46 degrees to either side of the horizontal. They
             // are stroked one at a time because cairo_arc would otherwise join the second to the
             // end of the first with a straight line.
             cairo_arc(cr, 0.05, 0, 0.36, -0.8, 0.8);
             cairo_stroke(cr);
             cairo_arc(cr, 0.05, 0, 0.64, -0.8, 0.8);
             cairo_stroke(cr);
         }},
        {"sound_off",
         [](cairo_t* cr) {
             // Moves speaker and cross left together to balance the symbol. There is no save here:
             // the restore in paintGlyph undoes the shift.
             cairo_translate(cr, -0.08, 0);
             speaker(cr);
             cross(cr, 0.5, 0, 0.27, 0.17);
         }},
        {"vibrate_on",
         [](cairo_t* cr) {
             phone(cr);
             // The two x values look uneven but balance: -0.62 gives a zigzag from -0.66 to -0.50,
             // and 0.54 gives one from 0.50 to 0.66.
             wiggle(cr, -0.62);
             wiggle(cr, 0.54);
         }},
        {"vibrate_off",
         [](cairo_t* cr) {
             phone(cr);
             line(cr, -0.7, -0.7, 0.7, 0.7, 0.14);
         }},
        {"play",
         [](cairo_t* cr) {
             // The triangle's box sits right of centre so that its centre of mass, at x = -0.07,
             // falls near the middle of the button. The wide stroke of 0.24 gives it very round
             // corners.
             polygon(cr, {{-0.42, -0.62}, {0.62, 0}, {-0.42, 0.62}});
             solid(cr, 0.24);
         }},
        {"wheel",
         [](cairo_t* cr) {
             // The wheel is centred at y = 0.08, slightly low, to leave room for the pointer
             // above. Its rim covers radii 0.635 to 0.765, so the wedges, which stop at 0.56,
             // leave a clear ring inside it.
             circle(cr, 0, 0.08, 0.7);
             cairo_set_line_width(cr, 0.13);
             cairo_stroke(cr);
             for (int i = 0; i < 4; ++i) {
                 double a = i * M_PI / 2;
                 // Starting from the centre turns the arc into a pie slice. Four slices of 45
                 // degrees at 90 degree steps leave equal gaps between them.
                 cairo_move_to(cr, 0, 0.08);
                 cairo_arc(cr, 0, 0.08, 0.56, a, a + M_PI / 4);
                 cairo_close_path(cr);
                 cairo_fill(cr);
             }
             circle(cr, 0, 0.08, 0.14);
             cairo_fill(cr);
             polygon(cr, {{-0.18, -0.86}, {0.18, -0.86}, {0, -0.56}});
             solid(cr, 0.08);
         }},
        {"wallet",
         [](cairo_t* cr) {
             cairo_save(cr);
             // The note sticking out of the wallet is tilted by about 14 degrees counterclockwise.
             // It is filled on its own, before the even-odd fill below, so that its overlap with
             // the wallet stays solid.
             cairo_rotate(cr, -0.25);
             roundedRect(cr, -0.36, -0.72, 0.78, 0.5, 0.06);
             cairo_fill(cr);
             cairo_restore(cr);
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
             // Body, clasp and stud share one even-odd fill. At y = 0.15, the point x = 0.35 is
             // inside body and clasp and becomes a hole, x = 0.5 is inside all three and is
             // filled, and x = 0.8 is in the clasp alone, past the body's edge at 0.72, and is
             // filled too.
             roundedRect(cr, -0.78, -0.38, 1.5, 1.06, 0.18);
             roundedRect(cr, 0.3, -0.02, 0.55, 0.34, 0.12);
             circle(cr, 0.5, 0.15, 0.08);
             cairo_fill(cr);
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
         }},
        {"invite",
         [](cairo_t* cr) {
             person(cr, -0.2, 0.12, 1.0);
             // The plus sign is centred at (0.56, -0.34) with arms of 0.28, to the right of the
             // head and above the shoulder.
             line(cr, 0.56, -0.62, 0.56, -0.06, 0.16);
             line(cr, 0.28, -0.34, 0.84, -0.34, 0.16);
         }},
        {"ranking",
         [](cairo_t* cr) {
             // Trophy: cup, handles, stem and base.
             cairo_move_to(cr, -0.5, -0.7);
             cairo_line_to(cr, 0.5, -0.7);
             cairo_curve_to(cr, 0.5, -0.1, 0.3, 0.12, 0, 0.12);
             cairo_curve_to(cr, -0.3, 0.12, -0.5, -0.1, -0.5, -0.7);
             cairo_close_path(cr);
             solid(cr, 0.08);
             // The handles are half circles bulging outwards. Angles grow clockwise here, so the
             // left one runs from bottom to top through the left side, and the right one needs
             // cairo_arc_negative to pass through the right side. The width is set again because
             // solid left it at 0.08.
             cairo_set_line_width(cr, 0.11);
             cairo_arc(cr, -0.5, -0.42, 0.22, M_PI / 2, 3 * M_PI / 2);
             cairo_stroke(cr);
             cairo_arc_negative(cr, 0.5, -0.42, 0.22, M_PI / 2, -M_PI / 2);
             cairo_stroke(cr);
             polygon(cr, {{-0.1, 0.1}, {0.1, 0.1}, {0.16, 0.42}, {-0.16, 0.42}});
             cairo_fill(cr);
             roundedRect(cr, -0.42, 0.42, 0.84, 0.26, 0.06);
             cairo_fill(cr);
         }},
        {"video",
         [](cairo_t* cr) {
             roundedRect(cr, -0.8, -0.44, 1.1, 0.88, 0.16);
             cairo_fill(cr);
             // The stroke moves the lens's left edge from 0.36 to 0.31, just short of the camera
             // body's edge at 0.3.
             polygon(cr, {{0.36, -0.1}, {0.8, -0.4}, {0.8, 0.4}, {0.36, 0.1}});
             solid(cr, 0.1);
         }},
        {"home",
         [](cairo_t* cr) {
             // The doorway is a notch in the outline itself, so it needs no even-odd fill. The
             // stroke eats 0.05 from both sides of it, narrowing it from 0.32 to 0.22.
             polygon(cr, {{0, -0.78},
                          {0.8, -0.02},
                          {0.56, -0.02},
                          {0.56, 0.7},
                          {0.16, 0.7},
                          {0.16, 0.26},
                          {-0.16, 0.26},
                          {-0.16, 0.7},
                          {-0.56, 0.7},
                          {-0.56, -0.02},
                          {-0.8, -0.02}});
             solid(cr, 0.1);
         }},
        {"restart",
         [](cairo_t* cr) {
             cairo_set_line_width(cr, 0.2);
             // The arc runs clockwise from -63 to 261 degrees, which leaves a gap of 36 degrees
             // near the top. The arrowhead below is built around the arc's start, so its angle
             // must match the first angle given here.
             cairo_arc(cr, 0, 0.04, 0.56, -M_PI * 0.35, M_PI * 1.45);
             cairo_stroke(cr);
             double a = -M_PI * 0.35;
             double ex = 0.56 * std::cos(a), ey = 0.04 + 0.56 * std::sin(a);
             polygon(cr, {{ex - 0.3, ey - 0.22}, {ex + 0.3, ey - 0.26}, {ex + 0.02, ey + 0.3}});
             solid(cr, 0.08);
         }},
        {"knife", [](cairo_t* cr) { knifeShape(cr); }},
        {"copy",
         [](cairo_t* cr) {
             // Two page outlines, both 0.16 thick, with the second moved by (0.38, 0.38). They are
             // filled separately: in one even-odd fill the places where the frames cross would
             // turn into holes.
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
             roundedRect(cr, -0.62, -0.72, 0.9, 1.06, 0.12);
             roundedRect(cr, -0.46, -0.56, 0.58, 0.74, 0.05);
             cairo_fill(cr);
             roundedRect(cr, -0.24, -0.34, 0.9, 1.06, 0.12);
             roundedRect(cr, -0.08, -0.18, 0.58, 0.74, 0.05);
             cairo_fill(cr);
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
         }},
        {"share",
         [](cairo_t* cr) {
             const double p[3][2] = {{0.46, -0.5}, {-0.46, 0}, {0.46, 0.5}};
             line(cr, p[0][0], p[0][1], p[1][0], p[1][1], 0.12);
             line(cr, p[2][0], p[2][1], p[1][0], p[1][1], 0.12);
             for (const auto& q : p) {
                 circle(cr, q[0], q[1], 0.22);
                 cairo_fill(cr);
             }
         }},
        {"mail",
         [](cairo_t* cr) {
             roundedRect(cr, -0.78, -0.5, 1.56, 1.0, 0.12);
             cairo_fill(cr);
             cairo_move_to(cr, -0.66, -0.36);
             cairo_line_to(cr, 0, 0.12);
             cairo_line_to(cr, 0.66, -0.36);
             cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
             cairo_set_line_width(cr, 0.1);
             cairo_stroke(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
         }},
        {"privacy",
         [](cairo_t* cr) {
             // A shield.
             cairo_move_to(cr, 0, -0.8);
             // The outline goes down the right side to the tip at (0, 0.8) and back up the left.
             // The left curves mirror the right ones, so a change to one side must be made to the
             // other as well.
             cairo_curve_to(cr, 0.3, -0.62, 0.5, -0.6, 0.66, -0.6);
             cairo_curve_to(cr, 0.66, 0.1, 0.4, 0.56, 0, 0.8);
             cairo_curve_to(cr, -0.4, 0.56, -0.66, 0.1, -0.66, -0.6);
             cairo_curve_to(cr, -0.5, -0.6, -0.3, -0.62, 0, -0.8);
             cairo_close_path(cr);
             cairo_fill(cr);
             cairo_move_to(cr, -0.28, 0.0);
             cairo_line_to(cr, -0.06, 0.22);
             cairo_line_to(cr, 0.3, -0.22);
             cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
             cairo_set_line_width(cr, 0.14);
             cairo_stroke(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
         }},
        {"skip",
         [](cairo_t* cr) {
             polygon(cr, {{-0.8, -0.5}, {-0.08, 0}, {-0.8, 0.5}});
             solid(cr, 0.14);
             polygon(cr, {{-0.1, -0.5}, {0.62, 0}, {-0.1, 0.5}});
             solid(cr, 0.14);
             roundedRect(cr, 0.62, -0.52, 0.16, 1.04, 0.06);
             cairo_fill(cr);
         }},
        {"star",
         [](cairo_t* cr) {
             star(cr, 0, 0.06, 0.86, 0.38);
             solid(cr, 0.12);
         }},
        {"record",
         [](cairo_t* cr) {
             circle(cr, 0, 0, 0.72);
             cairo_set_line_width(cr, 0.14);
             cairo_stroke(cr);
             circle(cr, 0, 0, 0.42);
             cairo_fill(cr);
         }},
        {"lock",
         [](cairo_t* cr) {
             // The arc passes over the top from left to right and runs on into the right leg,
             // while the left leg is a separate piece. Both legs end at y = 0, inside the body
             // that starts at -0.06, so no gap shows.
             cairo_set_line_width(cr, 0.16);
             cairo_arc(cr, 0, -0.22, 0.34, M_PI, 2 * M_PI);
             cairo_line_to(cr, 0.34, 0.0);
             cairo_move_to(cr, -0.34, 0.0);
             cairo_line_to(cr, -0.34, -0.22);
             cairo_stroke(cr);
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
             roundedRect(cr, -0.56, -0.06, 1.12, 0.84, 0.14);
             circle(cr, 0, 0.3, 0.1);
             cairo_fill(cr);
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
         }},
    };
    return table;
}

}  // namespace

// Draws in the caller's current source. An unknown name returns false and leaves the canvas, state
// and path untouched. The size is the full width of the -1 to 1 square: 56 gives 28 px per unit,
// so a stroke of 0.12 comes out about 3.4 px wide.
bool paintGlyph(cairo_t* cr, const std::string& name, double cx, double cy, double size) {
    auto it = glyphs().find(name);
    if (it == glyphs().end()) return false;
    cairo_save(cr);
    // cairo_save does not cover the path, so leftovers from the caller are dropped here; they
    // would otherwise be drawn as part of the glyph.
    cairo_new_path(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 2, size / 2);
    it->second(cr);
    cairo_restore(cr);
    return true;
}

// A white glyph with a dark drop shadow in the button's line colour.
static void paintGlyphOnButton(Canvas& c, const std::string& name, double cx, double cy, double size,
                               Rgba shade) {
    // The shadow goes down first so that the white glyph covers it. The layer gets the glyph in
    // opaque black, and the shade is passed separately.
    shadowOf(
        c,
        [&](Canvas& layer) {
            cairo_set_source_rgba(layer.cr(), 0, 0, 0, 1);
            paintGlyph(layer.cr(), name, cx, cy, size);
        },
        0, 3, 2, withAlpha(shade, 0.8));
    cairo_set_source_rgba(c.cr(), 1, 1, 1, 1);
    paintGlyph(c.cr(), name, cx, cy, size);
}

void drawIcons(Sink& sink) {
    sink.section("UI kit: round icon buttons",
                 "112 x 112 round buttons, the face a circle of radius 48 centred at (56, 52) over a "
                 "6 px side. The `_pressed` pictures sink the face by 4 px. The glyph pictures under "
                 "`ui/glyph/` are the same white symbols alone, 64 x 64, to lay on any button.");
    struct Icon {
        const char* name;
        const pal::ButtonColors* col;
        const char* what;
        const char* use;
    };
    // The name serves as the key into the glyph table and as part of the file names. A new row
    // therefore needs a glyph of the same name, and yields three pictures: normal, pressed and the
    // symbol alone.
    const Icon icons[] = {
        {"close", &pal::red, "close (X)", "the close button of every child window"},
        {"back", &pal::blue, "back arrow", "back buttons, invite home"},
        {"settings", &pal::blue, "settings gear", "main menu and fail screen settings"},
        {"sound_on", &pal::green, "sound on", "SettingsWindow sound switch"},
        {"sound_off", &pal::grey, "sound off", "SettingsWindow sound switch"},
        {"vibrate_on", &pal::green, "vibration on", "SettingsWindow vibration switch"},
        {"vibrate_off", &pal::grey, "vibration off", "SettingsWindow vibration switch"},
        {"play", &pal::green, "play", "main menu start"},
        {"wheel", &pal::orange, "lucky wheel", "openWheelWindow buttons"},
        {"wallet", &pal::green, "wallet", "openCashWindow buttons"},
        {"invite", &pal::blue, "invite a friend", "openInviteWindow"},
        {"ranking", &pal::yellow, "ranking trophy", "openRankWindow"},
        {"video", &pal::orange, "watch a video", "video rewards"},
        {"home", &pal::blue, "home", "fail screen back home"},
        {"restart", &pal::green, "restart", "fail screen restart"},
        {"knife", &pal::purple, "knife collection", "openChooseWindow buttons"},
        {"copy", &pal::blue, "copy", "invite: copy code and link"},
        {"share", &pal::green, "share", "invite: share"},
        {"mail", &pal::blue, "contact mail", "settings: contact"},
        {"privacy", &pal::grey, "privacy shield", "settings: privacy page"},
        {"skip", &pal::yellow, "skip level", "HUD skip-level button"},
        {"star", &pal::yellow, "star", "rating"},
        {"record", &pal::red, "screen recording", "ReplayButtonWindow spRecording"},
        {"lock", &pal::grey, "locked", "locked knife designs and chests"},
    };
    for (const auto& i : icons) {
        for (bool pressed : {false, true}) {
            Canvas c(112, 112);
            paintRoundButton(c, 56, 56, 56, *i.col, pressed);
            // The glyph follows the face down, from y = 52 to 56, so that it stays centred when
            // pressed.
            const double cy = 52 + (pressed ? 4 : 0);
            paintGlyphOnButton(c, i.name, 56, cy, 56, i.col->line);
            std::string path = std::string("ui/icon_") + i.name + (pressed ? "_pressed" : "");
            sink.save(c, path, std::string(i.what) + (pressed ? ", pressed" : ""), i.use);
        }
    }
    // Plain round faces for templates that lay their own label or picture on a round button.
    const std::pair<const char*, const pal::ButtonColors*> plain[] = {
        {"green", &pal::green}, {"yellow", &pal::yellow}, {"orange", &pal::orange}, {"blue", &pal::blue},
        {"red", &pal::red},     {"grey", &pal::grey},     {"purple", &pal::purple},
    };
    for (const auto& [name, col] : plain) {
        Canvas c(112, 112);
        paintRoundButton(c, 56, 56, 56, *col, false);
        sink.save(c, std::string("ui/btn_round_") + name, std::string("plain round ") + name + " button",
                  "round buttons with a template label or picture");
    }
    for (const auto& i : icons) {
        Canvas c(64, 64);
        // At size 52 the symbol's square spans y from 4 to 56, which leaves more room below than
        // above for the shadow.
        paintGlyphOnButton(c, i.name, 32, 30, 52, hex(0x000000, 0.5));
        sink.save(c, std::string("ui/glyph/") + i.name, std::string(i.what) + " glyph, white",
                  "labels on candy buttons");
    }
    {
        // The small video mark laid on the wheel's spin button and other video offers.
        Canvas c(56, 44);
        cairo_t* cr = c.cr();
        softShadow(
            c, [](cairo_t* p) { roundedRect(p, 3, 3, 50, 36, 10); }, 0, 2, 3, Rgba{0, 0, 0, 0.35});
        roundedRect(cr, 3, 3, 50, 36, 10);
        linearSource(cr, 0, 3, 0, 39, {{0.0, hex(0xff8a5a)}, {1.0, hex(0xd9321f)}});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x741612));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        // The point (28, 21) is the middle of the 50 x 36 badge, and size 30 makes the camera
        // about 24 px wide. White is set just before, because the outline left its dark red as the
        // source.
        paintGlyph(cr, "video", 28, 21, 30);
        sink.save(c, "ui/video_mark", "small red video badge", "LuckyWheelWindow spVideo, video offers");
    }
}

}  // namespace assetgen
