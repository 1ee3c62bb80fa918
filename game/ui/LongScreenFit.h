// LongScreenFit: on screens at least twice as tall as wide (integer quotient height / width of
// 2 or more) it moves its node down by 44 units when it starts, clearing the notch area.
// Uses start only.
#pragma once
#include "engine/Component.h"

namespace game {

class LongScreenFit : public engine::Cloneable<LongScreenFit> {
public:
    static constexpr float kShift = -44.0f;
    // Whether a screen of that pixel size counts as tall.
    static bool IsLongScreen(int width, int height) { return width > 0 && height / width >= 2; }
    void start() override;
};

}  // namespace game
