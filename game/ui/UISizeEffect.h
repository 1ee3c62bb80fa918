// UISizeEffect: tweens the rectangle's size-delta (the other component goes to 0) or an image's fill amount.
// Each operation starts its tweens on the object (none when the part it animates is missing)
// and returns them, so the caller can give them its delay and easing. Start values marked "at
// once" are applied before any delay runs. Main thread only.
#pragma once
#include <vector>

#include "engine/Tween.h"

namespace engine {
class Node;
}

namespace game {

class UISizeEffect {
public:
    static std::vector<engine::Tween> WidthOnEnter(engine::Node* go, float from, float atime);
    static std::vector<engine::Tween> WidthOnClose(engine::Node* go, float to, float atime);
    static std::vector<engine::Tween> HeightOnEnter(engine::Node* go, float from, float atime);
    static std::vector<engine::Tween> HeightOnClose(engine::Node* go, float to, float atime);
    static std::vector<engine::Tween> FillOnEnter(engine::Node* go, float atime);
    static std::vector<engine::Tween> FillOnClose(engine::Node* go, float atime);
};

}  // namespace game
