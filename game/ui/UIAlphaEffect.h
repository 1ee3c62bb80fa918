// UIAlphaEffect: fades the object's graphic (image or label); only the alpha changes, and a delayed fade
// keeps the template alpha until it begins. Each operation starts its tweens on the object (none when the
// part it animates is missing) and returns them, so the caller can give them its delay and easing. Start
// values marked "at once" are applied before any delay runs. Main thread only.
#pragma once
#include <vector>

#include "engine/Tween.h"

namespace engine {
class Node;
}

namespace game {

class UIAlphaEffect {
public:
    static std::vector<engine::Tween> OnEnter(engine::Node* go, float alphafrom, float atime);
    static std::vector<engine::Tween> OnClose(engine::Node* go, float alphato, float atime);
};

}  // namespace game
