// SpriteRenderer: a picture in the game world (the pieces of a world scene).
// Drawn centred on its node, through the node's world transform, during the world pass (or
// in a canvas if it sits in one). The size is the picture's native size in pixels, one pixel
// per world unit, unless `size` is set; flips mirror it about the node's axes. A missing
// picture is logged once by the renderer and draws nothing. No lifecycle steps.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Render.h"

namespace engine {

template <class T>
class ClassInfo;

class SpriteRenderer final : public Cloneable<SpriteRenderer>, public Drawable {
public:
    std::string sprite;  // resource path, e.g. "world/rock"
    Color color{};       // multiplied with the picture, alpha included
    Vec2 size{0, 0};     // world units; 0 on an axis takes the native size
    bool flipX = false;
    bool flipY = false;

    // The size drawn: `size` where set, else the picture's pixel size ((0, 0) when missing).
    Vec2 drawSize() const;
    void draw(RenderContext& context) const override;

    // Makes "SpriteRenderer" creatable from templates with its settings as properties (also done when a
    // Display opens; registering again is harmless).
    static void registerType();
    static void describe(ClassInfo<SpriteRenderer>& c);
};

}  // namespace engine
