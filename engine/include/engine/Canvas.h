// Canvas: marks the root of a UI tree drawn over the world.
// Canvas space: canvas units, y up, origin at the canvas centre; the canvas is fitted into the
// window as Screen.h describes, with black bars where the window is wider. The renderer draws
// the world first, then every active Canvas in tree order (ties broken by `sortingOrder`,
// lower first); a Canvas nested inside another canvas's tree is drawn as part of that tree.
// Components of a canvas tree hand the renderer their node's world transform: the canvas
// node is expected to sit at the origin untransformed, so world space is canvas space.
// No lifecycle steps.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

template <class T>
class ClassInfo;

class Canvas final : public Cloneable<Canvas> {
public:
    int sortingOrder = 0;

    // Canvas units -> window pixels (y down, (0, 0) top left).
    static Affine2D canvasToPixel();
    // Design coordinates (0, 0 top left, y down) <-> canvas space (origin centre, y up).
    static Vec2 designToCanvas(Vec2 design);
    static Vec2 canvasToDesign(Vec2 canvas);

    // Makes "Canvas" creatable from templates with its settings as properties (also done when a
    // Display opens; registering again is harmless).
    static void registerType();
    static void describe(ClassInfo<Canvas>& c);
};

}  // namespace engine
