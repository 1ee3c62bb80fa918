/*
 * Finds the camera in use and converts points between world and design coordinates, going through
 * screen pixels both ways.
 */
#include "engine/Camera.h"

#include <vector>

#include "engine/ComponentFactory.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {

Camera* Camera::main() {
    std::vector<Node*> stack;
    const std::vector<Node*> roots = Scene::active().roots();
    // Pushed in reverse so that the first root is popped first; children follow the same way,
    // giving depth-first scene order.
    stack.assign(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Skipping a node here also skips everything below it.
        if (!n->alive() || !n->activeSelf()) continue;
        if (Camera* c = n->getComponent<Camera>(); c && c->enabled()) return c;
        const auto& kids = n->childrenView();
        stack.insert(stack.end(), kids.rbegin(), kids.rend());
    }
    return nullptr;
}

Affine2D Camera::worldToPixel() const {
    const float w = static_cast<float>(Screen::pixelWidth()), h = static_cast<float>(Screen::pixelHeight());
    // Pixels per world unit: a size of 5 on a screen 1000 high gives 1000 / 10 = 100. Sizes of
    // zero or less fall back to 1.
    const float s = orthographicSize > 0 ? h / (2 * orthographicSize) : 1;
    const Affine2D view = node() ? node()->worldToLocal() : Affine2D{};
    // The view applies first; then y is flipped, as pixels run downwards, and the origin moves to
    // the screen's centre.
    return Affine2D{s, 0, 0, -s, w * 0.5f, h * 0.5f} * view;
}

Vec2 Camera::designToWorld(Vec2 design) const {
    return worldToPixel().inverse().apply(Screen::designToPixel(design));
}

Vec2 Camera::worldToDesign(Vec2 world) const {
    return Screen::pixelToDesign(worldToPixel().apply(world));
}

void Camera::registerType() {
    ComponentFactory::registerType<Camera>("Camera");
}

void Camera::describe(ClassInfo<Camera>& c) {
    c.property("orthographicSize", &Camera::orthographicSize);
    c.property("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine
