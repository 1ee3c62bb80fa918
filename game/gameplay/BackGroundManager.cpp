#include "gameplay/BackGroundManager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Screen.h"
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

void BackGroundManager::update(float) { coverView(); }

// The camera's view is the window's aspect at a height of twice its orthographic size; the
// picture (unscaled, its native size) grows evenly until it reaches past every edge of it.
void BackGroundManager::coverView() {
    auto* sr = node()->getComponent<engine::SpriteRenderer>();
    const engine::Camera* camera = engine::Camera::main();
    const int pw = engine::Screen::pixelWidth(), ph = engine::Screen::pixelHeight();
    if (!sr || !camera || pw <= 0 || ph <= 0) return;
    const engine::Vec2 native = sr->drawSize();
    if (native.x <= 0 || native.y <= 0) return;
    const float viewH = 2 * camera->orthographicSize, viewW = viewH * float(pw) / float(ph);
    // Off-centre by the distance between the camera and the picture, so no edge shows either way.
    const engine::Vec2 camPos = camera->node()->localToWorld().apply({0, 0});
    const engine::Vec2 ownPos = node()->localToWorld().apply({0, 0});
    const float needW = viewW + 2 * std::abs(camPos.x - ownPos.x);
    const float needH = viewH + 2 * std::abs(camPos.y - ownPos.y);
    const float s = std::max(needW / native.x, needH / native.y);
    const engine::Vec3& now = node()->localScale();
    if (now.x != s || now.y != s) node()->setLocalScale({s, s, now.z});
}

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

nlohmann::json BackGroundManager::screenBox() const {
    auto* sr = node()->getComponent<engine::SpriteRenderer>();
    const engine::Camera* camera = engine::Camera::main();
    if (!sr || !camera || !node()->activeInHierarchy()) return nullptr;
    const engine::Vec2 s = sr->drawSize();
    const engine::Affine2D& toWorld = node()->localToWorld();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Vec2 corner : {engine::Vec2{-s.x / 2, -s.y / 2}, engine::Vec2{s.x / 2, -s.y / 2},
                                engine::Vec2{s.x / 2, s.y / 2}, engine::Vec2{-s.x / 2, s.y / 2}}) {
        const engine::Vec2 d = camera->worldToDesign(toWorld.apply(corner));
        x0 = std::min(x0, d.x), y0 = std::min(y0, d.y), x1 = std::max(x1, d.x), y1 = std::max(y1, d.y);
    }
    return {{"sprite", sr->sprite}, {"box", {x0, y0, x1 - x0, y1 - y0}}};
}

void BackGroundManager::ShowNormal() { show(bg1); }
void BackGroundManager::ShowBoss() { show(bgBoss); }
void BackGroundManager::ShowSnow() { show(bgSnow); }

}  // namespace game
