// NodeTools: tree helpers shared by the UI code. Main thread only.
#pragma once

namespace engine {
class Node;
}

namespace game {

class NodeTools {
public:
    // Destroys every child object, from the last child to the first; nothing for an absent node.
    static void DestroyAllChildren(engine::Node* transform);
    // Whether a node exists and is switched on itself (its parents aside).
    static bool IsShown(const engine::Node* node);
    // Switches a node on or off; nothing for an absent node.
    static void SetShown(engine::Node* node, bool shown);
};

}  // namespace game
