// NodeTools: tree helpers shared by the UI code. Main thread only.
// The design's NodeExt, the position, rotation and rectangle setters again as extension
// operations plus destroyAllChildren, is not a class here: C++ has no extension methods, so
// those setters are UITools' (setLocalPositionX ... changeRectHeight) and destroyAllChildren
// is DestroyAllChildren below.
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
