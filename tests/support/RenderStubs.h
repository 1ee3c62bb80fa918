// Drawables for render tests and benchmarks: a sprite and a text drawn straight through the
// render context, without the UI toolkit. Each owns the strings its draw record points at.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Render.h"

namespace testing_support {

class StubImage : public engine::Cloneable<StubImage>, public engine::Drawable {
public:
    std::string sprite = "ui/white";
    engine::SpriteDraw d;
    void draw(engine::RenderContext& context) const override {
        engine::SpriteDraw copy = d;
        copy.sprite = sprite;
        copy.transform = node()->localToWorld();
        context.drawSprite(copy);
    }
};

class StubLabel : public engine::Cloneable<StubLabel>, public engine::Drawable {
public:
    std::string text;
    engine::TextDraw d;
    void draw(engine::RenderContext& context) const override {
        engine::TextDraw copy = d;
        copy.text = text;
        copy.transform = node()->localToWorld();
        context.drawText(copy);
    }
};

}  // namespace testing_support
