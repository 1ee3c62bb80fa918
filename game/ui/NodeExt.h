// NodeExt: the UITools setters offered on nodes and rectangles directly, plus clearing a
// node's children. Same effects as UITools (absent objects are ignored); main thread only.
#pragma once

namespace engine {
class Node;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class NodeExt {
public:
    static void setLocalPositionX(engine::Node* t, float x);
    static void setLocalPositionY(engine::Node* t, float y);
    static void setLocalRotationZ(engine::Node* t, float z);
    static void setRectWidth(engine::ui::RectTransform* r, float w);
    static void setRectHeight(engine::ui::RectTransform* r, float h);
    static void changeRectWidth(engine::ui::RectTransform* r, float dw);
    static void changeRectHeight(engine::ui::RectTransform* r, float dh);
    // Destroys every child of the node, last child first (deferred like every destruction).
    static void destroyAllChildren(engine::Node* object);
};

}  // namespace game
