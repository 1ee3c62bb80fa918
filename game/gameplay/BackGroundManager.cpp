/*
 * Swaps the background by writing one of three resource paths into the SpriteRenderer on this
 * component's node, and publishes the manager through Instance for other code to call.
 */
#include "gameplay/BackGroundManager.h"

#include "engine/Node.h"
#include "engine/SpriteRenderer.h"

namespace game {

BackGroundManager* BackGroundManager::Instance = nullptr;

void BackGroundManager::describe(engine::ClassInfo<BackGroundManager>& c) {
    c.property("bg1", &BackGroundManager::bg1);
    c.property("bgBoss", &BackGroundManager::bgBoss);
    c.property("bgSnow", &BackGroundManager::bgSnow);
}

// Set as soon as it exists: the controller resets the game (normal background) in its own start.
void BackGroundManager::awake() { Instance = this; }
void BackGroundManager::start() { Instance = this; }

void BackGroundManager::onDestroy() {
    // Cleared only while it still points here, so destroying an older manager leaves a newer one
    // in place.
    if (Instance == this) Instance = nullptr;
}

void BackGroundManager::show(const std::string& sprite) {
    // Without a SpriteRenderer on the node the call changes nothing.
    if (auto* sr = node()->getComponent<engine::SpriteRenderer>()) sr->sprite = sprite;
}

std::string BackGroundManager::current() const {
    auto* sr = node()->getComponent<engine::SpriteRenderer>();
    return sr ? sr->sprite : std::string();
}

void BackGroundManager::ShowNormal() { show(bg1); }
void BackGroundManager::ShowBoss() { show(bgBoss); }
void BackGroundManager::ShowSnow() { show(bgSnow); }

}  // namespace game
