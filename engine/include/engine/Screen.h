// Screen: the pixel size of the window (or headless frame) and the UI canvas fitted into it.
// The canvas is 720 units wide (matched on width). On screens taller than 9:16 it grows in
// height (1080 x 2160 gives a 720 x 1440 canvas); on wider screens it stays 720 x 1280 and is
// centred with bars at the sides (letterbox). Design coordinates: (0, 0) at the canvas's top
// left, y down, in canvas units; what pointer events carry.
#pragma once
#include "engine/Math.h"

namespace engine {

class Screen {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    static void setPixelSize(int width, int height);
    static int pixelWidth();
    static int pixelHeight();

    static Vec2 canvasSize();       // in canvas units
    static float pixelsPerUnit();   // canvas unit -> pixels
    static Vec2 canvasOrigin();     // pixel position of the canvas's top left corner
    static Vec2 pixelToDesign(Vec2 pixel);
    static Vec2 designToPixel(Vec2 design);
};

}  // namespace engine
