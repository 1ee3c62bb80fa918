// Screen: the pixel size of the window (or headless frame) and the UI canvas fitted into it.
// The canvas is 720 x 1280 units at 9:16 and grows with the screen up to a limit each way: on
// taller screens it keeps the width and grows in height (1080 x 2160 gives 720 x 1440); on wider
// ones up to 3:4 it keeps the height and grows in width (1536 x 2048 gives 960 x 1280), so
// whatever is anchored to an edge reaches the screen's edge. Only past 3:4 (a landscape window)
// does it stop at 960 x 1280, centred with bars at the sides. Design coordinates: (0, 0) at the
// canvas's top left, y down, in canvas units; what pointer events carry.
#pragma once
#include "engine/Math.h"

namespace engine {

class Screen {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;
    static constexpr float kWidestWidth = kReferenceHeight * 3 / 4;  // the canvas at 3:4 and wider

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
