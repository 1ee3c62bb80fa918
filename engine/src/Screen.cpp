#include "engine/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int g_width = 720;
int g_height = 1280;
}  // namespace

void Screen::setPixelSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}
int Screen::pixelWidth() { return g_width; }
int Screen::pixelHeight() { return g_height; }

float Screen::pixelsPerUnit() {
    // Match on whichever side keeps the canvas at least 720 x 1280: width on tall screens,
    // height on wide ones.
    return std::min(g_width / kReferenceWidth, g_height / kReferenceHeight);
}

Vec2 Screen::canvasSize() {
    const float ppu = pixelsPerUnit();
    // Matched on width, the width stays exactly the reference (no rounding through the scale).
    const bool matchedOnWidth = g_width / kReferenceWidth <= g_height / kReferenceHeight;
    const float width = matchedOnWidth ? kReferenceWidth : std::min(kWidestWidth, g_width / ppu);
    return {width, std::max(kReferenceHeight, g_height / ppu)};
}

Vec2 Screen::canvasOrigin() {
    const float ppu = pixelsPerUnit();
    const Vec2 size = canvasSize();
    return {(g_width - size.x * ppu) * 0.5f, (g_height - size.y * ppu) * 0.5f};
}

Vec2 Screen::pixelToDesign(Vec2 pixel) {
    const float ppu = pixelsPerUnit();
    const Vec2 o = canvasOrigin();
    return {(pixel.x - o.x) / ppu, (pixel.y - o.y) / ppu};
}

Vec2 Screen::designToPixel(Vec2 design) {
    const float ppu = pixelsPerUnit();
    const Vec2 o = canvasOrigin();
    return {o.x + design.x * ppu, o.y + design.y * ppu};
}

}  // namespace engine
