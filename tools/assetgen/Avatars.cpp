// The cash ranking's player pictures: 80 cartoon animal faces ("usericon/2001" to
// "usericon/2080") on round coloured badges, and the highlighted row of the player's own line.
// Every picture combines one of ten animals with one of eight badge colours and a small
// variation (eye shape, cheeks, a tuft or a bow), so no two are alike.
#include <cmath>
#include <string>

#include "Art.h"

namespace assetgen {
namespace {

// Many coordinates below are bare numbers such as 30 or 56, so changing the size moves the centre
// kC (now 48) but does not scale the faces.
constexpr int kSize = 96;
constexpr double kC = kSize / 2.0;

enum class Animal { Cat, Bear, Rabbit, Fox, Panda, Frog, Owl, Pig, Mouse, Dog };

// The inner colour serves different parts: ear lining for the cat, whole ears for the dog, ears
// and eye patches for the panda, the snout for the pig. Changing it for an animal changes all of
// those parts together.
struct Look {
    Rgba fur, inner, nose;
};

// Moves the fur colour by 0.08 per shade step; drawAvatar passes 0 to 3, so t ends at 0.24. The
// rabbit is darkened instead, as its near-white fur could hardly get lighter, and the panda
// ignores the shade.
Look lookOf(Animal a, int shade) {
    const double t = shade * 0.08;
    switch (a) {
        case Animal::Cat:
            return {lighten(hex(0xf2a65a), t), hex(0xffd9b8), hex(0xe86a7a)};
        case Animal::Bear:
            return {lighten(hex(0x9a6a44), t), hex(0xd9b48c), hex(0x3b2a20)};
        case Animal::Rabbit:
            return {darken(hex(0xf4f0ec), t * 0.5), hex(0xf7b8c8), hex(0xe86a8a)};
        case Animal::Fox:
            return {lighten(hex(0xe8702a), t), hex(0xfff1e0), hex(0x2b2020)};
        case Animal::Panda:
            return {hex(0xfafafa), hex(0x2c2c34), hex(0x2c2c34)};
        case Animal::Frog:
            return {lighten(hex(0x6cc04a), t), hex(0xc8ef9c), hex(0x3c6e2a)};
        case Animal::Owl:
            return {lighten(hex(0x8a6ac8), t), hex(0xf3e6c8), hex(0xf0a830)};
        case Animal::Pig:
            return {lighten(hex(0xf49ab0), t * 0.5), hex(0xf77f9c), hex(0xc8506e)};
        case Animal::Mouse:
            return {lighten(hex(0x9aa0ac), t), hex(0xf7c0cc), hex(0xe86a8a)};
        case Animal::Dog:
            return {lighten(hex(0xd8a060), t), hex(0x7a4e2e), hex(0x2b2020)};
    }
    // Reached only by a value outside the ten listed animals; grey keeps the result defined.
    return {hex(0xcccccc), hex(0xeeeeee), hex(0x333333)};
}

// The length is tied to the % 8 in drawAvatar; change both together.
const Rgba kBadges[8] = {hex(0x4fb3e8), hex(0xffc83a), hex(0x8fd45a), hex(0xff8a5c),
                         hex(0xb28ae8), hex(0x5ad4c0), hex(0xff7aa8), hex(0x6a8af0)};

void fill(cairo_t* cr, Rgba c) {
    setColor(cr, c);
    cairo_fill(cr);
}

// The path is dropped at the end, so nothing left from this shape can join the next one.
void outlineFill(cairo_t* cr, const PathFn& shape, Rgba c) {
    shape(cr);
    setColor(cr, c);
    fillOutlined(cr, shape, darken(c, 0.45), 2.5);
    cairo_new_path(cr);
}

// Must run before face(), whose head ellipse covers the lower ends of the ears and makes them look
// attached.
void ears(cairo_t* cr, Animal a, const Look& l) {
    // Runs the shape for s = -1 and s = 1, mirrored about kC: an offset of 12 gives x = 36 and x =
    // 60. Two-tone ears need the outer pair first, then the smaller lining on top.
    auto pair = [&](const std::function<void(cairo_t*, double)>& one, Rgba col) {
        for (double side : {-1.0, 1.0})
            outlineFill(
                cr, [&](cairo_t* p) { one(p, side); }, col);
    };
    switch (a) {
        case Animal::Cat:
        case Animal::Fox:
            pair(
                [](cairo_t* p, double s) {
                    polygon(p, {{kC + s * 12, 30}, {kC + s * 34, 10}, {kC + s * 32, 40}});
                },
                l.fur);
            pair(
                [](cairo_t* p, double s) {
                    polygon(p, {{kC + s * 18, 30}, {kC + s * 31, 18}, {kC + s * 30, 36}});
                },
                a == Animal::Fox ? hex(0x2b2020) : l.inner);
            break;
        case Animal::Bear:
        case Animal::Panda:
            pair([&](cairo_t* p, double s) { circle(p, kC + s * 25, 24, 11); },
                 a == Animal::Panda ? l.inner : l.fur);
            break;
        case Animal::Rabbit:
            pair([](cairo_t* p, double s) { ellipse(p, kC + s * 12, 16, 8, 20); }, l.fur);
            pair([](cairo_t* p, double s) { ellipse(p, kC + s * 12, 17, 4, 14); }, l.inner);
            break;
        case Animal::Mouse:
            pair([](cairo_t* p, double s) { circle(p, kC + s * 26, 24, 15); }, l.fur);
            pair([](cairo_t* p, double s) { circle(p, kC + s * 26, 24, 9); }, l.inner);
            break;
        case Animal::Dog:
            pair([](cairo_t* p, double s) { ellipse(p, kC + s * 30, 44, 10, 20); }, l.inner);
            break;
        case Animal::Pig:
            pair(
                [](cairo_t* p, double s) {
                    polygon(p, {{kC + s * 14, 30}, {kC + s * 30, 16}, {kC + s * 32, 36}});
                },
                l.fur);
            break;
        case Animal::Frog:
            // These bumps are the frog's eye sockets: face() puts its eyes at the same offset 17
            // and height 30, so the two places must move together.
            pair([](cairo_t* p, double s) { circle(p, kC + s * 17, 30, 12); }, l.fur);
            break;
        case Animal::Owl:
            pair(
                [](cairo_t* p, double s) {
                    polygon(p, {{kC + s * 10, 30}, {kC + s * 26, 16}, {kC + s * 28, 36}});
                },
                darken(l.fur, 0.2));
            break;
    }
}

// Paints from back to front: head, muzzle, eyes, nose, mouth, then cheeks and ornament. The
// remainders of variant by 3, 2 and 4 choose the eye style, the cheeks and the ornament. A tuft
// (remainder 3 by 4) therefore comes with cheeks, while a bow (remainder 2) does not.
void face(cairo_t* cr, Animal a, const Look& l, int variant) {
    const bool frog = a == Animal::Frog;
    outlineFill(
        cr, [&](cairo_t* p) { ellipse(p, kC, 56, frog ? 30 : 27, frog ? 22 : 25); }, l.fur);
    if (a == Animal::Fox || a == Animal::Owl || (a == Animal::Dog && variant % 2 == 0)) {
        // A lighter muzzle or face disc.
        ellipse(cr, kC, a == Animal::Owl ? 56 : 66, a == Animal::Owl ? 22 : 16, a == Animal::Owl ? 20 : 12);
        fill(cr, a == Animal::Dog ? lighten(l.fur, 0.55) : l.inner);
    }
    if (a == Animal::Pig) {
        ellipse(cr, kC, 64, 11, 8);
        fill(cr, l.inner);
        for (double s : {-1.0, 1.0}) {
            ellipse(cr, kC + s * 4, 64, 2, 3);
            fill(cr, l.nose);
        }
    }
    // Eyes: round, happy arcs or big shiny ones.
    const double ey = frog ? 30 : 52, ex = frog ? 17 : 11;
    for (double s : {-1.0, 1.0}) {
        if (a == Animal::Panda) {
            ellipse(cr, kC + s * 11, ey + 1, 7, 8);
            fill(cr, l.inner);
        }
        if (frog || a == Animal::Owl) {
            circle(cr, kC + s * ex, ey, 8);
            fill(cr, hex(0xffffff));
        }
        // White ink matters for the panda's arc eyes, which are drawn straight onto the dark
        // patch; the other two styles pick their own dark colour for it.
        const Rgba ink = a == Animal::Panda ? hex(0xffffff) : hex(0x2b2020);
        switch (variant % 3) {
            case 0:
                circle(cr, kC + s * ex, ey, 4);
                fill(cr, a == Animal::Panda ? hex(0x2b2020) : ink);
                circle(cr, kC + s * ex + 1.5, ey - 1.5, 1.4);
                fill(cr, hex(0xffffff));
                break;
            case 1:
                // With y pointing down, angles from 1.1 to 1.9 pi trace the upper part of the
                // circle, so the eye bulges upwards like a closed, smiling one.
                cairo_arc(cr, kC + s * ex, ey + 2, 4.5, M_PI * 1.1, M_PI * 1.9);
                setColor(cr, ink);
                cairo_set_line_width(cr, 2.6);
                // The cap stays set until drawAvatar restores the state, so the mouth stroke gets
                // round ends with this eye style too.
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
                break;
            default:
                ellipse(cr, kC + s * ex, ey, 4, 5.5);
                fill(cr, a == Animal::Panda ? hex(0x2b2020) : ink);
                circle(cr, kC + s * ex + 1.2, ey - 2, 1.8);
                fill(cr, hex(0xffffff));
                break;
        }
    }
    // Nose or beak, and a smile.
    if (a == Animal::Owl) {
        polygon(cr, {{kC - 5, 60}, {kC + 5, 60}, {kC, 68}});
        fill(cr, l.nose);
    } else if (a != Animal::Pig && !frog) {
        ellipse(cr, kC, 62, 4, 3);
        fill(cr, l.nose);
    }
    cairo_new_path(cr);
    if (frog) {
        cairo_arc(cr, kC, 56, 14, M_PI * 0.15, M_PI * 0.85);
    } else {
        cairo_arc(cr, kC - 4, 65, 4, M_PI * 0.1, M_PI * 0.9);
        // The first arc ends at its left side and the second starts at its right. Without a new
        // sub-path cairo would join them with a straight line across the mouth.
        cairo_new_sub_path(cr);
        cairo_arc(cr, kC + 4, 65, 4, M_PI * 0.1, M_PI * 0.9);
    }
    setColor(cr, hex(0x2b2020));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Cheeks on every other face.
    if (variant % 2 == 1)
        for (double s : {-1.0, 1.0}) {
            ellipse(cr, kC + s * 19, 64, 5, 3.5);
            // The low alpha lets the fur show through, so one pink suits all fur colours.
            fill(cr, Rgba{1, 0.4, 0.5, 0.45});
        }
    // A bow or a tuft on some faces.
    if (variant % 4 == 2) {
        const Rgba bow = hex(0xff4f7a);
        polygon(cr, {{kC + 14, 26}, {kC + 26, 20}, {kC + 26, 32}});
        fill(cr, bow);
        polygon(cr, {{kC + 38, 26}, {kC + 26, 20}, {kC + 26, 32}});
        fill(cr, bow);
        circle(cr, kC + 26, 26, 3);
        fill(cr, darken(bow, 0.2));
    } else if (variant % 4 == 3) {
        for (int k = -1; k <= 1; ++k) {
            // The strands span y = 27 to 39, across the usual head top at 31, so they seem to grow
            // out of it.
            ellipse(cr, kC + k * 5, 33, 3, 6);
            fill(cr, darken(l.fur, 0.2));
        }
    }
}

// The 4-wide stroke is centred on radius 45 and covers 43 to 47, which just fits the 48 units from
// centre to edge.
void badge(Canvas& c, Rgba col) {
    cairo_t* cr = c.cr();
    circle(cr, kC, kC, 45);
    radialSource(cr, kC - 12, kC - 14, 4, kC, kC, 46, {{0.0, lighten(col, 0.45)}, {1.0, col}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void drawAvatar(Sink& sink, int n) {
    // n = 0..79: animal by n % 10, badge colour by a stride through the eight colours.
    const auto animal = static_cast<Animal>(n % 10);
    // Written with tens d and units u this is (3u - d) mod 8, so the eight pictures of one animal
    // get eight different colours: n = 0, 10, 20 give badges 0, 7, 6.
    const int badgeIndex = (n * 3 + n / 10) % 8;
    // Ranges from 0 to 9. For n = 47, a pig, it is 4 + 2 = 6: round eyes, no cheeks and a bow.
    const int variant = n / 10 + n % 3;
    Canvas c(kSize, kSize);
    badge(c, kBadges[badgeIndex]);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Radius 43 is the inner edge of the white rim, so ears that reach too far are cut there
    // instead of covering it. The badge has to be painted before this clip.
    circle(cr, kC, kC, 43);
    cairo_clip(cr);
    const Look look = lookOf(animal, n / 10 % 4);
    ears(cr, animal, look);
    face(cr, animal, look, variant);
    cairo_restore(cr);
    sink.save(c, "usericon/" + std::to_string(2001 + n), "ranking player picture, cartoon animal on a badge",
              "CashRankWindow rows (icon id " + std::to_string(2001 + n) + ")");
}

// The corner curves end 22 units from the left and right edges, 20 from the top and 28 from the
// bottom. A larger radius would need larger slice margins, or the curves would be stretched.
void drawSelfRow(Sink& sink) {
    Canvas c(120, 96);
    cairo_t* cr = c.cr();
    roundedRect(cr, 4, 4, 112, 84, 18);
    setColor(cr, Rgba{0.55, 0.32, 0.12, 0.3});
    cairo_fill(cr);
    roundedRect(cr, 4, 2, 112, 84, 18);
    linearSource(cr, 0, 2, 0, 86, {{0.0, hex(0xfff4b8)}, {1.0, hex(0xffcf4a)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xff8a1a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    sink.save(c, "ui/list_row_self", "the player's own ranking row, gold, 9-slice 28,28,28,34",
              "CashRankWindow selfItem");
}

}  // namespace

void drawAvatars(Sink& sink) {
    sink.section("Ranking pictures",
                 "96 x 96 round badges with a 45-unit white rim, shown at 72 x 72 in the ranking rows.");
    // Eighty is ten animals times eight colours; from n = 80 on the animal and badge pairs would
    // repeat.
    for (int n = 0; n < 80; ++n) drawAvatar(sink, n);
    drawSelfRow(sink);
}

}  // namespace assetgen
