// UIPosEffect: moves the object in local coordinates (enter: from its place plus (dx, dy) back to its place;
// close: to its place plus (dx, dy)). With neither offset set it runs a tween of nothing for atime. Each
// operation starts its tweens on the object (none when the part it animates is missing) and returns them, so
// the caller can give them its delay and easing. Start values marked "at once" are applied before any delay
// runs. Main thread only.
#pragma once
#include <vector>

#include "engine/Tween.h"

namespace engine {
class Node;
}

namespace game {

class UIPosEffect {
public:
    static std::vector<engine::Tween> OnEnter(engine::Node* go, float dx, float dy, float atime);
    static std::vector<engine::Tween> OnClose(engine::Node* go, float dx, float dy, float atime);
};

}  // namespace game
