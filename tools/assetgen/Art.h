// The groups of pictures the generator draws, each writing its files through the sink, plus
// shared pieces that several groups paint (buttons, coins, glyphs, knives).
#pragma once

#include <string>

#include "Paint.h"
#include "Palette.h"
#include "Sink.h"

namespace assetgen {

void drawUiKit(Sink& sink);     // panels, buttons, bars, pixels, spinner, coin and cash badge
void drawIcons(Sink& sink);     // round icon buttons and small glyph marks
void drawUiExtras(Sink& sink);  // wheel, chests, stars, medals, slots, logo, loading panel
void drawBoards(Sink& sink);    // normal and boss boards with their break pieces
void drawKnives(Sink& sink);    // the sixteen knife designs
void drawItems(Sink& sink);     // rim items and their halves, cracks, particles, HUD marks
void drawScenes(Sink& sink);    // backgrounds and boss banners
void drawAvatars(Sink& sink);   // ranking player pictures and the own row
void drawScreenArt(Sink& sink);  // collection stage and lock, collected chest, popup bubble, switches
void drawAppIcon(Sink& sink);    // the program's icon at the desktop's sizes

// A candy button face of w x h at (x, y): side depth under the face, gradient face, outline
// and gloss. Pressed buttons sit lower with a shallower side.
void paintButton(Canvas& c, double x, double y, double w, double h, double radius,
                 const palette::ButtonColors& col, bool pressed);
// A round button of radius r centred on (cx, cy), same look as paintButton.
void paintRoundButton(Canvas& c, double cx, double cy, double r, const palette::ButtonColors& col,
                      bool pressed);
// A gold coin of radius r with its rim, face and star emboss.
void paintCoin(Canvas& c, double cx, double cy, double r);
// A green dollar note of w x h centred on (cx, cy), turned by angle degrees.
void paintCashNote(Canvas& c, double cx, double cy, double w, double h, double angle);
// Knife design 1 to 16 on a 48 x 150 canvas, tip up, as in "knife/<design>".
void paintKnife(Canvas& c, int design);
// A glyph by name ("close", "back", "settings", ...) in the unit square [-1, 1] scaled to
// size/2 around (cx, cy), filled with the current source. Unknown names draw nothing and
// return false.
bool paintGlyph(cairo_t* cr, const std::string& name, double cx, double cy, double size);

}  // namespace assetgen
