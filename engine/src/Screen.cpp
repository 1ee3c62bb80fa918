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
    // Match on width, but never let the canvas be shorter than the reference: wide screens
    // scale by height and show bars at the sides instead.
    return std::min(g_width / kReferenceWidth, g_height / kReferenceHeight);
}

Vec2 Screen::canvasSize() {
    const float ppu = pixelsPerUnit();
    return {kReferenceWidth, std::max(kReferenceHeight, g_height / ppu)};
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
