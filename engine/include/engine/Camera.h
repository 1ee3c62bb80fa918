// Camera: the orthographic view of the game world (everything outside a Canvas).
// Needs only its node: the node's world position is the centre of the view and its world
// rotation turns the view. `orthographicSize` is half the visible height in world units; the
// width follows the window's aspect. The world uses y up. When the game sizes it to half the
// UI canvas height, one world unit is one layout unit of the canvas.
// The renderer uses the first active and enabled Camera in tree order; no lifecycle steps.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

template <class T>
class ClassInfo;

class Camera final : public Cloneable<Camera> {
public:
    float orthographicSize = 640;       // world units, half the view height
    Color backgroundColor{0, 0, 0, 1};  // cleared behind the world

    // The camera the renderer draws the world through; null when none is active.
    static Camera* main();

    // World units -> pixels of the window (or headless frame), y down, (0, 0) top left.
    Affine2D worldToPixel() const;
    // Conversions with design coordinates (canvas units, (0, 0) at the canvas's top left, y down),
    // so that pointer positions can be compared with things in the world.
    Vec2 designToWorld(Vec2 design) const;
    Vec2 worldToDesign(Vec2 world) const;

    // Makes "Camera" creatable from templates with its settings as properties (also done when a
    // Display opens; registering again is harmless).
    static void registerType();
    static void describe(ClassInfo<Camera>& c);
};

}  // namespace engine
