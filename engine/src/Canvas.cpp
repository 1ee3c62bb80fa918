#include "engine/Canvas.h"

#include "engine/ComponentFactory.h"
#include "engine/Screen.h"

namespace engine {

Affine2D Canvas::canvasToPixel() {
    // The canvas's centre is the window's centre in every fitting (Screen centres the canvas).
    const float ppu = Screen::pixelsPerUnit();
    return {ppu, 0, 0, -ppu, Screen::pixelWidth() * 0.5f, Screen::pixelHeight() * 0.5f};
}

Vec2 Canvas::designToCanvas(Vec2 design) {
    const Vec2 size = Screen::canvasSize();
    return {design.x - size.x * 0.5f, size.y * 0.5f - design.y};
}

Vec2 Canvas::canvasToDesign(Vec2 canvas) {
    const Vec2 size = Screen::canvasSize();
    return {canvas.x + size.x * 0.5f, size.y * 0.5f - canvas.y};
}

void Canvas::registerType() {
    ComponentFactory::registerType<Canvas>("Canvas");
}

void Canvas::describe(ClassInfo<Canvas>& c) {
    c.property("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
