// GameScene: the game's world. registerComponents() makes the gameplay components creatable
// from templates (the composition root calls it with every other registration, before the
// scene is built); load() builds the scene template "scenes/Game" (camera, background, board with its
// containers and item templates, the throwing and falling containers, the knife, crack, piece
// and half templates, the effects, and the canvas with the window manager) under the scene root.
// Called once at start-up, after the application root exists.
#pragma once
#include "engine/Node.h"

namespace game {

class GameScene {
public:
    static void registerComponents();
    // The scene's root node, or null (logged) when the template cannot be built.
    static engine::Node* load();
};

}  // namespace game
