/*
 * Null-tolerant helpers for clearing a node's children and for reading or setting its own active
 * switch.
 */
#include "ui/NodeTools.h"

#include "engine/Node.h"

namespace game {

void NodeTools::DestroyAllChildren(engine::Node* transform) {
    if (!transform || !transform->alive()) return;
    // Held by value, so the loop does not walk the node's own list.
    const auto kids = transform->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) (*it)->destroy();
}

bool NodeTools::IsShown(const engine::Node* node) { return node && node->activeSelf(); }

void NodeTools::SetShown(engine::Node* node, bool shown) {
    if (node) node->setActive(shown);
}

}  // namespace game
