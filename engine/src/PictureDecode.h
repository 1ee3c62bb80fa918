// Picture decoding, the costly half of a texture: the PNG read into the frame's pixel layout
// (ARGB8888, so SDL's software blits take their same-format paths), the grey material's
// desaturation, and the trimming of wide transparent margins (broken pieces, glows): a picture
// that loses at least a fifth of its pixels keeps only its content area plus a clear margin of
// two pixels, so linear filtering at the edge samples the same neighbours as in the whole
// picture. A picture of one colour throughout is marked so: the renderer fills its area instead
// of sampling it. Safe on any thread (each call owns its surfaces). The upload to a texture is the
// renderer's, on the main thread.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "PictureOutline.h"

namespace engine {

struct DecodedPicture {
    SDL_Surface* pixels = nullptr;  // ARGB8888: the whole picture, or its trimmed area
    int width = 0, height = 0;      // the whole picture's size
    bool trimmed = false;           // `pixels` holds only `trim` (in picture pixels)
    SDL_Rect trim{0, 0, 0, 0};
    bool opaque = false;           // every pixel fully opaque (a background, a panel)
    bool uniform = false;          // every pixel the same (a dimming backdrop's picture)
    SDL_Color colour{0, 0, 0, 0};  // that pixel, when uniform
    // Fully opaque rectangles through the centre (picture pixels; empty when the centre is not):
    // what a draw of the picture surely covers.
    SDL_Rect cores[2]{};
    float reach = 0;                    // how far from the centre pixels with some alpha lie
    std::vector<OutlinePoint> outline;  // around the content, in the whole picture's pixels
    std::string error;                  // why `pixels` is null
};

// `file` is the PNG on disk (Resources resolves paths on the main thread); `trim` false keeps
// the whole picture whatever its margins.
DecodedPicture decodePicture(const std::string& file, bool grey, bool trim = true);
void freeDecoded(DecodedPicture& picture);

}  // namespace engine
