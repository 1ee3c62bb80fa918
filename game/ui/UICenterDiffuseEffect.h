// UICenterDiffuseEffect: moves the object out from its parent's centre (enter) or into it (close).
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

class UICenterDiffuseEffect {
public:
    static std::vector<engine::Tween> OnEnter(engine::Node* go, float atime);
    static std::vector<engine::Tween> OnClose(engine::Node* go, float atime);
};

}  // namespace game
