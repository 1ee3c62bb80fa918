// TextOutline: a label's outline pass, mended before the fill goes on top.
// SDL_ttf draws an outline glyph by glyph and joins the glyphs' coverage with a bitwise OR. Where
// two glyphs' outlines overlap (neighbouring letters of a bold title), a see-through outline
// colour therefore comes out darker in a seam along the overlap, and where they only touch,
// neither covers the pixel on the seam in full, which leaves a crack. So the outline is drawn
// opaque, and `mendOutline` then fills every pixel whose two neighbours across it (left and
// right, or above and below) are both more opaque, up to the weaker of the two (an outer edge
// has a clear pixel on one side and is left as it is), and last applies the colour's own alpha.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace engine {

// `argb`: an ARGB8888 surface holding the outline drawn in `colour`'s RGB at full alpha.
void mendOutline(SDL_Surface* argb, SDL_Color colour);

}  // namespace engine
